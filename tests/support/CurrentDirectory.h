#pragma once

// The process's current directory as the system names it, for tests of changing it (the program
// only changes it).

#include <string>

// The full path, UTF-8 decoded on Linux; empty when the system cannot say.
std::wstring CurrentDirectory();
