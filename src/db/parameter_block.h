#pragma once

#include "db/firebird_status.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>

namespace db::detail {

// A Firebird parameter block (DPB, SPB_ATTACH, SPB_START, TPB) being built. Every insert
// checks its status, so a failure is thrown as db::Error where it happens; the builder is
// disposed of however the building ends.
class ParameterBlock {
public:
    explicit ParameterBlock(unsigned kind);
    ~ParameterBlock();
    ParameterBlock(const ParameterBlock&) = delete;
    ParameterBlock& operator=(const ParameterBlock&) = delete;

    ParameterBlock& tag(unsigned char tag);
    ParameterBlock& integer(unsigned char tag, int value);
    ParameterBlock& text(unsigned char tag, const QString& value);

    const unsigned char* data();
    unsigned length();
    QByteArray bytes();

private:
    Status m_status;
    Firebird::IXpbBuilder* m_builder = nullptr;
};

} // namespace db::detail
