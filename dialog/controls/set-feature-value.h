// The dialog-side setter a control calls with the value the user chose.
#pragma once

#include "feature-setters.h"
