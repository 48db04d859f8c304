/*
 * Writes one report to a PDF file without opening a window: either the standard form of a saved
 * stock document picked by ID, or the product status report. pdf checks the arguments, finds the
 * company in the installation's database folder, and opens the master and company data modules. It
 * then binds datasets under the names the templates read (Fr_Firma, Fr_Rapor_Ust, Fr_Rapor_Alt),
 * loads the template, prepares the page model and writes it. Failures are thrown as UsageError or
 * db::Error; 0 is returned only after the file is written.
 */
#include "command_line.h"
#include "commands.h"
#include "console.h"

#include "data/installation.h"
#include "data/paths.h"
#include "data/tfrm_datamodule.h"
#include "data/tfrm_datamodule_firma.h"
#include "db/dataset.h"
#include "db/error.h"
#include "reports/render/document_forms.h"
#include "reports/render/report_module.h"
#include "reports/render/report_output.h"
#include "reports/status/stock_status_query.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace tool {

namespace {

const QString pdfHelp =
    u"Kullanım: depo-stok-yonetim pdf KLASOR --firma KOD --belge ID --cikti DOSYA.pdf\n"
    u"          depo-stok-yonetim pdf KLASOR --firma KOD --durum --cikti DOSYA.pdf\n\n"
    u"Bir çıktıyı pencere açmadan PDF dosyasına yazar; formlar betiklerle hazırlanıp "
    u"gönderilebilir.\n\n"
    u"  --firma KOD       firma kodu\n"
    u"  --belge ID        kayıtlı bir stok belgesinin formu (Rapor/1.dsr)\n"
    u"  --durum           ürün durum raporu (Rapor/Stok.dsr): ürünlere göre, süzgeçsiz\n"
    u"  --cikti DOSYA     yazılacak PDF dosyası (varsa üzerine yazılır)\n\n"
    u"KLASOR kurulum klasörüdür; şablonlar KLASOR/Rapor klasöründen, veri tabanı klasörü\n"
    u"KLASOR/Ayarlar/Db_Ayar.ini dosyasından okunur. Hata olursa sıfırdan farklı bir\n"
    u"çıkış koduyla biter.\n"_s;

// A missing template is detected through module.missingFile() after loading; a non-empty value
// becomes a db::Error naming the path with native separators.
void loadTemplate(reports::ReportModule& module, const QString& name) {
    const QString path = reports::ReportModule::reportPath(name);
    module.loadFromFile(path);
    if (!module.missingFile().isEmpty()) {
        throw db::Error(u"Rapor şablonu bulunamadı: %1"_s.arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace

int pdf(const QStringList& arguments) {
    const CommandLine line(arguments, {u"firma"_s, u"belge"_s, u"cikti"_s}, {u"durum"_s});
    if (line.helpRequested()) {
        printOut(pdfHelp);
        return 0;
    }
    const QString folder = line.single(u"Kurulum klasörü (KLASOR)"_s);
    const QString code = line.required(u"firma"_s);
    const QString output = line.required(u"cikti"_s);
    const bool statusReport = line.isSet(u"durum"_s);
    // Exactly one of the two options is allowed. With both, true == true throws; with neither,
    // false == false throws.
    if (statusReport == !line.value(u"belge"_s).isEmpty()) {
        throw UsageError(u"--belge ID ya da --durum seçeneklerinden biri verilmeli."_s);
    }
    qint64 documentId = 0;
    if (!statusReport) {
        bool ok = false;
        documentId = line.value(u"belge"_s).toLongLong(&ok);
        // The ID must parse as an integer and be positive, so "abc" and "0" are both rejected.
        if (!ok || documentId <= 0) {
            throw UsageError(
                u"--belge bir belge numarası (ID) olmalı: %1"_s.arg(line.value(u"belge"_s)));
        }
    }

    const QString databaseFolder = data::installedDatabaseFolder(folder);
    // The company code is looked up before any dataset is opened, so an unknown code fails early.
    const std::optional<data::CompanyEntry> entry = data::findCompany(databaseFolder, code);
    if (!entry) {
        throw db::Error(u"\"%1\" kodlu firma bulunamadı."_s.arg(code));
    }
    data::setProgramFolder(folder);

    TFrm_DataModule_Firma master;
    master.openMaster(databaseFolder);
    master.Tbl_Firmalar.open();
    // Moves Tbl_Firmalar to the chosen company's row, so the template's Fr_Firma shows that
    // company.
    master.Tbl_Firmalar.locate(u"ID"_s, entry->id);
    TFrm_DataModule company;
    company.openCompany(databaseFolder, entry->dataYol);
    company.openSettingsAndApplyFormats();

    reports::ReportModule module;
    module.bindDataset(u"Fr_Firma"_s, &master.Tbl_Firmalar);
    module.setNumberSettings(reports::companyNumberSettings(company));
    // All three datasets are declared outside the branches because the module holds pointers to
    // them. They must stay alive until prepare() runs.
    db::Dataset header(company.Tr_List);
    db::Dataset lines(company.Tr_List);
    db::Dataset status(company.Tr_List);
    if (statusReport) {
        // The status report screen's own statement: grouped by product, no filters.
        const data::BoundSelect select = reports::stockStatusSelect({});
        status.setSelectSql(select.sql);
        // Copies every bound parameter of the select onto the dataset before it opens.
        for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
            status.setParam(it.key(), it.value());
        status.open();
        module.bindDataset(u"Fr_Rapor_Ust"_s, &status);
        loadTemplate(module, u"Stok.dsr"_s);
    } else {
        header.setSelectSql(TFrm_DataModule::islemSelectSql() + u"\nwhere islem.id = :BELGE_ID"_s);
        header.setParam(u"BELGE_ID"_s, documentId);
        header.open();
        // A missing document fails here, before the lines are queried or the template is loaded.
        if (header.isEmpty()) {
            throw db::Error(u"%1 numaralı belge bulunamadı."_s.arg(documentId));
        }
        lines.setSelectSql(TFrm_DataModule::islemSatirSelectSql());
        // The lines dataset follows header as its master.
        lines.setMaster(&header);
        lines.open();
        module.bindDataset(u"Fr_Rapor_Ust"_s, &header);
        module.bindDataset(u"Fr_Rapor_Alt"_s, &lines);
        loadTemplate(module, reports::documentFormFile(reports::DocumentForm::Standard));
    }
    const reports::PageModel model = module.prepare();
    reports::writePdf(model, output);
    // The confirmation, with the page count of the prepared model, goes through printError.
    printError(u"PDF yazıldı: %1 (%2 sayfa)\n"_s.arg(QDir::toNativeSeparators(output))
                   .arg(model.pages.size()));
    return 0;
}

} // namespace tool
