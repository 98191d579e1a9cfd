#include "core/Properties.h"
