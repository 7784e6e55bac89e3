/*
 * Runs startTevorin on the embedded resources and returns its exit code.
 */
#include "embeddedresources.h"
#include "startup.h"

int main(int argc, char *argv[])
{
    return startTevorin(argc, argv, platform::embeddedResources());
}
