// A build without SDL has no game controllers: the haptics device keeps only its record.
#include "app/controller_rumble.h"

ControllerRumble::ControllerRumble() = default;
ControllerRumble::~ControllerRumble() = default;
