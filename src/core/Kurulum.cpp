#include "core/Kurulum.h"
