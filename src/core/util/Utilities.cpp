#include "core/util/Utilities.h"
#include "core/util/Uyari.h"
#include "core/util/Sorgu.h"
#include "core/util/DialogResimleri.h"
