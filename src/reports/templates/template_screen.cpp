/*
 * Runs the template screen modally for one place, and the scope guard returns the shared place to
 * 0 however the function is left.
 */
#include "reports/templates/template_screen.h"

#include "reports/templates/template_place.h"
#include "reports/templates/tfrm_sablon.h"
#include "ui/modal_runner.h"

#include <QScopeGuard>

namespace reports {

void showTemplateScreen(TFrm_DataModule& company, int place, QWidget* parent) {
    setTemplatePlace(place);
    const auto resetPlace = qScopeGuard([] { setTemplatePlace(0); });
    TFrm_Sablon screen(company, parent);
    ui::runModal(screen);
}

} // namespace reports
