#include "reports/templates/template_place.h"

namespace reports {

namespace {
// One user-interface thread opens the screens.
int currentPlace = 0;
} // namespace

int templatePlace() {
    return currentPlace;
}

void setTemplatePlace(int place) {
    currentPlace = place;
}

} // namespace reports
