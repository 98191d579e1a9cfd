#include "core/TerminalKimligi.h"
