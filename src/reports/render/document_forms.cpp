/*
 * Maps a document form to its template file name, and reads the company's money and quantity
 * decimals into NumberSettings.
 */
#include "reports/render/document_forms.h"

#include "data/tfrm_datamodule.h"

using namespace Qt::StringLiterals;

namespace reports {

QString documentFormFile(DocumentForm form) {
    return form == DocumentForm::Production ? u"Uretim.dsr"_s : u"1.dsr"_s;
}

NumberSettings companyNumberSettings(const TFrm_DataModule& company) {
    return {company.para_ondalik_format.decimals(), company.miktar_ondalik_format.decimals()};
}

} // namespace reports
