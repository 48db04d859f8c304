#include "reports/print/document_print.h"

#include "data/messages.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "reports/engine/report_error.h"
#include "reports/print/tfrm_datamodule_rapor.h"

using namespace Qt::StringLiterals;

namespace reports {

QString documentFormFile(DocumentForm form) {
    return form == DocumentForm::Production ? u"Uretim.dsr"_s : u"1.dsr"_s;
}

NumberSettings companyNumberSettings(const TFrm_DataModule& company) {
    return {company.para_ondalik_format.decimals(), company.miktar_ondalik_format.decimals()};
}

void bindDocument(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                  TFrm_DataModule& company) {
    module.bindDataset(u"Fr_Firma"_s, &master.Tbl_Firmalar);
    module.bindDataset(u"Fr_Rapor_Ust"_s, &company.Tbl_Islem);
    module.bindDataset(u"Fr_Rapor_Alt"_s, &company.Tbl_Islem_Satir);
    module.setNumberSettings(companyNumberSettings(company));
}

void storeAndRereadDocument(TFrm_DataModule& company) {
    db::Dataset& header = company.Tbl_Islem;
    db::Dataset& lines = company.Tbl_Islem_Satir;
    if (header.isOpen() && !header.isEmpty()) {
        const bool editing = header.state() == db::Dataset::State::Edit ||
                             header.state() == db::Dataset::State::Insert;
        if (editing)
            header.post();
        header.refreshRow();
        if (lines.isOpen()) {
            if (lines.state() != db::Dataset::State::Browse)
                lines.post();
            lines.fullRefresh();
        }
        if (editing)
            header.edit();
    }
}

void loadAndPreview(TFrm_DataModule_Rapor& module, const QString& templateFile, QWidget* parent) {
    try {
        module.loadFromFile(TFrm_DataModule_Rapor::reportPath(templateFile));
    } catch (const ReportError& error) {
        data::showMessage({u"Uyarı"_s, error.message(), data::MessageIcon::Warning});
        return;
    }
    module.showReport(parent);
}

void previewDocument(TFrm_DataModule_Rapor& module, TFrm_DataModule_Firma& master,
                     TFrm_DataModule& company, DocumentForm form, QWidget* parent) {
    bindDocument(module, master, company);
    loadAndPreview(module, documentFormFile(form), parent);
}

QString statusReportSelectSql() {
    return u"SELECT  "
           u" stok_grup.pr_name, stok.stok_kodu, stok.uretici_kodu,stok.marka,stok.model,"
           u"stok.stok_adi,  stok.alis_fiyat,stok.satis_fiyat,stok.birim,stok.barkod,stok.raf,"
           u"stok.minimum,stok.MAKSIMUM,  "
           u" (select coalesce(sum(islem_satir.giris-islem_satir.cikis),0)from islem_satir "
           u"where stok_id=stok.id) gmevcut,  "
           u" coalesce(sum(islem_satir.giris),0) tgiris, coalesce(sum(islem_satir.cikis),0) "
           u"tcikis, coalesce(sum(islem_satir.giris-islem_satir.cikis),0) mevcut,"
           u"coalesce(stok.minimum-(sum(islem_satir.giris-islem_satir.cikis)),0) ihtiyac  "
           u"  from stok "
           u" left outer join islem_satir on (stok.id = islem_satir.stok_id) "
           u" left outer join islem on (islem_satir.islem_id = islem.id) "
           u" left outer join depo on (islem_satir.depo_id = depo.id) "
           u" left outer join sarf_yeri on (islem_satir.sarf_id = sarf_yeri.id) "
           u" left outer join stok_grup on (stok.stok_grup_id = stok_grup.pr_id) "
           u" group by STOK.id,stok_grup.pr_name, stok.stok_kodu, stok.uretici_kodu,stok.marka,"
           u"stok.model,stok.stok_adi, stok.barkod, stok.alis_fiyat,stok.satis_fiyat,stok.birim,"
           u"stok.minimum,stok.maksimum,stok.raf,stok.MAKSIMUM"
           u" order by stok.stok_kodu,stok.stok_adi"_s;
}

} // namespace reports
