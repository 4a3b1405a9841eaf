// Command line, scene start-up and the choice between headless and windowed runs.
#pragma once

namespace lapak {

int runApp(int argc, char** argv);

}  // namespace lapak
