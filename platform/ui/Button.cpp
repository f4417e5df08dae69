/*
 * Registers Button with the object system; its click logic is inline in the class.
 */
#include "platform/ui/Button.h"

MR_REGISTER(Button);
