#pragma once

#include "coreapi/CoreApi.h"

namespace velmoradll {

// One point of a generated map in map units: the interface's own type.
using coreapi::TDWordPoint;

} // namespace velmoradll
