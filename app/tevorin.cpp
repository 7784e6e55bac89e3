#include "embeddedresources.h"
#include "startup.h"

int main(int, char *argv[])
{
    return tevorin::startTevorin(argv[0], platform::embeddedResources());
}
