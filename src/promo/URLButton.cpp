/*
 * Passes the button's stored address to the runtime on a click.
 */
#include "promo/URLButton.h"

#include "engine/core/Runtime.h"

void URLButton::Click() {
    runtime().openAddress(url);
}
