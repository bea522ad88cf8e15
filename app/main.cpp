// The program's entry: the platform layer runs the whole process.
#include "platform/cLinuxMain.h"

int main(int argc, char** argv) { return cLinuxMain_Main(argc, argv); }
