#include "app/App.h"

#include <cstdio>

namespace lapak {

int runApp(int, char**) {
    std::puts("lapak");
    return 0;
}

}  // namespace lapak
