/*
 * Opens the address held in `url` when the button is clicked.
 */
#include "promo/URLButton.h"

#include "engine/Runtime.h"

void URLButton::Click() {
    runtime().openAddress(url);
}
