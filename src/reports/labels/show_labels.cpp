#include "reports/labels/show_labels.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "db/statement.h"
#include "reports/labels/tfrm_barkod_yazdir.h"
#include "ui/modal_runner.h"

namespace reports {

void showLabelScreen(TFrm_DataModule& company, QWidget* parent) {
    TFrm_Barkod_Yazdir screen(company, parent);
    ui::runModal(screen);
}

void showLabelsOfDocument(TFrm_DataModule& company, qint64 islemId, QWidget* parent) {
    // The list transaction sees only what is committed: a document being entered is not
    // there until it is saved.
    if (!db::exists(company.Tr_List, QStringLiteral("select 1 from islem where id = :ID"),
                    {{QStringLiteral("ID"), islemId}})) {
        data::showMessage({QStringLiteral("Bilgi"),
                           QStringLiteral("Etiket basmak için önce belgeyi kaydediniz."),
                           data::MessageIcon::Information, data::MessageButtons::Ok});
        return;
    }
    TFrm_Barkod_Yazdir screen(company, parent);
    screen.queueDocument(islemId);
    ui::runModal(screen);
}

} // namespace reports
