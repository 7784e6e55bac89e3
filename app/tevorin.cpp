#include "embeddedresources.h"
#include "startup.h"

int main(int, char *argv[])
{
    return startTevorin(argv[0], platform::embeddedResources());
}
