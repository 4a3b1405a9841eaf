// Lapak: a first-person second-hand shop game.
#include "app/App.h"

int main(int argc, char** argv) { return lapak::runApp(argc, argv); }
