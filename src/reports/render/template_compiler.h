#pragma once

#include "reports/model/expression.h"
#include "reports/model/report_template.h"
#include "reports/model/text_template.h"
#include "reports/render/row_reader.h"

#include <QHash>
#include <QString>

#include <unordered_map>
#include <vector>

namespace reports {

struct CompiledObject {
    const ReportObject* object = nullptr;
    TextTemplate text;
};

struct CompiledBand {
    const Band* band = nullptr;
    std::vector<CompiledObject> objects;
    Expression condition;
    Expression copies;
};

// A template with its expressions parsed and its bands sorted into the places they print
// in. It points into the template, which must outlive it.
struct CompiledTemplate {
    std::unordered_map<QString, Expression> variables; // by lower-case name
    std::vector<CompiledBand> bands;                   // in the order of the template
    const CompiledBand* title = nullptr;
    const CompiledBand* pageHeader = nullptr;
    const CompiledBand* columnHeader = nullptr;
    const CompiledBand* master = nullptr;
    const CompiledBand* detail = nullptr;
    const CompiledBand* pageFooter = nullptr;
    const CompiledBand* summary = nullptr;
    std::vector<const CompiledBand*> groupHeaders; // outermost first
    std::vector<const CompiledBand*> groupFooters; // by level, may hold null

    // The group a header or footer belongs to; -1 for any other band.
    int groupLevelOf(const CompiledBand& band) const;
};

// Parses every expression of the template. Throws ReportError naming the object or band
// of an expression that does not parse, and for a template over maxTemplateObjects.
CompiledTemplate compileTemplate(const ReportTemplate& report);

// Checks the template against the bound readers (by lower-case dataset name): a dataset
// nobody bound or a field it lacks throws ReportError naming the object, the dataset and
// the field.
void checkBindings(const CompiledTemplate& compiled, const QHash<QString, RowReader*>& readers);

// How messages name an object: its own name, else its band and kind ("Veri1 bandındaki
// Metin"); and a band: its name, else its kind's caption.
QString objectLabel(const ReportObject& object, const Band& band);
QString bandLabel(const Band& band);

} // namespace reports
