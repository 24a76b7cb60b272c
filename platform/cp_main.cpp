#include "platform/cp_application.h"

// The process: the toolkit starts, the program runs, the process ends.
int main(int argc, char** argv)
{
    CPApplication application(argc, argv);
    CP_gmain();
    return 0;
}
