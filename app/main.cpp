#include "app/parlor_app.h"

int main(int argc, char** argv) { return parlor::RunParlor(argc, argv); }
