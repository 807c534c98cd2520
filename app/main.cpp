#include <exception>
#include <iostream>

#include "app/parlor_app.h"

int main(int argc, char** argv) {
  // The frame loop guards every handler; this is the last line of defence for set-up and teardown.
  try {
    return parlor::RunParlor(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "parlor: stopped by an unexpected error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "parlor: stopped by an unexpected error\n";
  }
  return 1;
}
