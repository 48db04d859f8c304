/*
 * Turns a ReportTemplate into a CompiledTemplate by parsing every variable, band condition, copy
 * count and object text once. The bands are then sorted into the slots they print in, and group
 * headers and footers are paired by nesting level. checkBindings() walks the same parsed
 * expressions against the bound row readers, so a missing dataset or field is reported before
 * printing and names the object or band involved. The compiled result points both into the
 * template and into its own bands vector.
 */
#include "reports/render/template_compiler.h"

#include "reports/model/report_error.h"
#include "reports/model/report_kinds.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// Only the first band of a kind takes a slot; later bands of that kind stay compiled in bands but
// get no slot.
void setOnce(const CompiledBand*& slot, const CompiledBand& band) {
    if (!slot)
        slot = &band;
}

} // namespace

QString objectLabel(const ReportObject& object, const Band& band) {
    return object.name.isEmpty()
               ? u"%1 bandındaki %2"_s.arg(bandLabel(band), objectKindCaption(object.kind))
               : object.name;
}

QString bandLabel(const Band& band) {
    return band.name.isEmpty() ? bandKindCaption(band.kind) : band.name;
}

int CompiledTemplate::groupLevelOf(const CompiledBand& band) const {
    // This is a linear search over both lists, and a level whose footer is null still matches its
    // header.
    for (std::size_t i = 0; i < groupHeaders.size(); ++i) {
        if (groupHeaders[i] == &band || groupFooters[i] == &band)
            return int(i);
    }
    return -1;
}

CompiledTemplate compileTemplate(const ReportTemplate& report) {
    // Objects are counted over all bands before anything is parsed, so an oversized template fails
    // without any parsing.
    std::size_t objects = 0;
    for (const Band& band : report.bands)
        objects += band.objects.size();
    if (objects > std::size_t(maxTemplateObjects))
        throw ReportError(
            u"Şablonda %1 nesne var; bir şablonda en çok %2 nesne olabilir."_s.arg(objects).arg(
                maxTemplateObjects));
    CompiledTemplate compiled;
    for (const ReportVariable& variable : report.variables) {
        // Names are lower-cased, so variables that differ only in case share one entry and the
        // later one replaces the earlier.
        compiled.variables[variable.name.toLower()] =
            Expression::parse(variable.expression, variable.name);
    }
    compiled.bands.reserve(report.bands.size());
    for (const Band& band : report.bands) {
        CompiledBand each;
        each.band = &band;
        for (const ReportObject& object : band.objects) {
            each.objects.push_back(
                {&object, TextTemplate::parse(object.text, objectLabel(object, band))});
        }
        if (!band.condition.isEmpty())
            each.condition = Expression::parse(band.condition, bandLabel(band));
        if (!band.copies.isEmpty())
            each.copies = Expression::parse(band.copies, bandLabel(band));
        compiled.bands.push_back(std::move(each));
    }
    std::vector<const CompiledBand*> footers;
    // Pointers into compiled.bands are taken only after the vector is complete, so no push_back
    // can move the bands they point to.
    for (const CompiledBand& band : compiled.bands) {
        switch (band.band->kind) {
        case BandKind::ReportTitle:
            setOnce(compiled.title, band);
            break;
        case BandKind::PageHeader:
            setOnce(compiled.pageHeader, band);
            break;
        case BandKind::ColumnHeader:
            setOnce(compiled.columnHeader, band);
            break;
        case BandKind::GroupHeader:
            compiled.groupHeaders.push_back(&band);
            break;
        case BandKind::MasterData:
            setOnce(compiled.master, band);
            break;
        case BandKind::DetailData:
            setOnce(compiled.detail, band);
            break;
        case BandKind::GroupFooter:
            footers.push_back(&band);
            break;
        case BandKind::PageFooter:
            setOnce(compiled.pageFooter, band);
            break;
        case BandKind::ReportSummary:
            setOnce(compiled.summary, band);
            break;
        }
    }
    // the first header pairs with the last footer: the outermost group
    compiled.groupFooters.assign(compiled.groupHeaders.size(), nullptr);
    for (std::size_t i = 0; i < footers.size() && i < compiled.groupHeaders.size(); ++i)
        compiled.groupFooters[i] = footers[footers.size() - 1 - i];
    return compiled;
}

void checkBindings(const CompiledTemplate& compiled, const QHash<QString, RowReader*>& readers) {
    auto requireDataset = [&](const QString& dataset, const QString& who) -> const RowReader* {
        // Dataset names are looked up lower-cased, matching how the readers are keyed.
        const RowReader* reader = readers.value(dataset.toLower());
        if (!reader) {
            throw ReportError(u"\"%1\" nesnesi \"%2\" veri kümesini kullanıyor; bu veri "
                              u"kümesi bağlanmamış."_s.arg(who, dataset));
        }
        return reader;
    };
    auto checkFields = [&](const std::vector<FieldReference>& fields, const QString& who) {
        for (const FieldReference& ref : fields) {
            const RowReader* reader = requireDataset(ref.dataset, who);
            if (!reader->hasField(ref.field)) {
                throw ReportError(
                    u"\"%1\" nesnesi \"%2\" veri kümesinin \"%3\" alanını "
                    u"kullanıyor; bu alan veri kümesinde yok."_s.arg(who, ref.dataset, ref.field));
            }
        }
    };
    // Checks run in order, variables first and then bands, and the first unbound dataset or
    // missing field throws.
    for (const auto& [name, expression] : compiled.variables)
        checkFields(expression.fields(), name);
    for (const CompiledBand& band : compiled.bands) {
        const QString label = bandLabel(*band.band);
        // A data band that names a dataset must have it bound, even when none of its expressions
        // reads from it.
        if (isDataBand(band.band->kind) && !band.band->dataset.isEmpty() &&
            !readers.value(band.band->dataset.toLower())) {
            throw ReportError(u"\"%1\" bandı \"%2\" veri kümesini kullanıyor; bu veri kümesi "
                              u"bağlanmamış."_s.arg(label, band.band->dataset));
        }
        checkFields(band.condition.fields(), label);
        checkFields(band.copies.fields(), label);
        for (const CompiledObject& object : band.objects) {
            for (const auto& part : object.text.parts())
                checkFields(part.expression.fields(), objectLabel(*object.object, *band.band));
        }
    }
}

} // namespace reports
