/*
 * Builds a Firebird parameter block through the XPB builder of the utility interface. The status
 * is checked after every builder call, so the first failure is thrown as db::Error. Inserts return
 * the block, so they chain. data() and length() read the builder's own buffer, so they belong
 * after the last insert.
 */
#include "db/parameter_block.h"

#include "db/connection.h"

namespace db::detail {

ParameterBlock::ParameterBlock(unsigned kind)
    : m_builder(Connection::master()->getUtilInterface()->getXpbBuilder(m_status.get(), kind,
                                                                        nullptr, 0)) {
    // If creation fails, the throw leaves the constructor and this destructor never runs;
    // m_status, already constructed, is still disposed.
    m_status.check();
}

ParameterBlock::~ParameterBlock() {
    if (m_builder)
        m_builder->dispose();
}

ParameterBlock& ParameterBlock::tag(unsigned char tag) {
    m_builder->insertTag(m_status.get(), tag);
    m_status.check();
    return *this;
}

ParameterBlock& ParameterBlock::integer(unsigned char tag, int value) {
    m_builder->insertInt(m_status.get(), tag, value);
    m_status.check();
    return *this;
}

ParameterBlock& ParameterBlock::text(unsigned char tag, const QString& value) {
    // The text goes in as UTF-8. The temporary byte array lives until the end of the full
    // expression, so it outlasts insertString.
    m_builder->insertString(m_status.get(), tag, value.toUtf8().constData());
    m_status.check();
    return *this;
}

const unsigned char* ParameterBlock::data() {
    const unsigned char* buffer = m_builder->getBuffer(m_status.get());
    m_status.check();
    return buffer;
}

unsigned ParameterBlock::length() {
    const unsigned size = m_builder->getBufferLength(m_status.get());
    m_status.check();
    return size;
}

QByteArray ParameterBlock::bytes() {
    // The length is read first. QByteArray copies the bytes, so the result outlives the builder.
    const unsigned size = length();
    return QByteArray(reinterpret_cast<const char*>(data()), static_cast<qsizetype>(size));
}

} // namespace db::detail
