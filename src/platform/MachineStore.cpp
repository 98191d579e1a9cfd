#include "platform/MachineStore.h"
#include "platform/MachineIds.h"
#include "platform/ProgramFolder.h"
