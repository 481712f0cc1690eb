/*
 * Turns a failed system call into a status, and a status into text for the user. An errno value
 * without a code of its own becomes Failed and keeps the system's description.
 */
#include "platform/xbase/DbfStatus.h"

#include "platform/xbase/texts.h"

#include <cerrno>

DbfStatus::DbfStatus(Code code, QString path, QString detail)
    : m_code(code), m_path(std::move(path)), m_detail(std::move(detail))
{
}

DbfStatus DbfStatus::fromErrno(const QString& path)
{
    // Copied first, before another call can change errno.
    const int error = errno;
    switch (error) {
    case ENOENT: return {Code::Missing, path};
    case EEXIST: return {Code::Exists, path};
    case EWOULDBLOCK: return {Code::Locked, path};
    default: return {Code::Failed, path, qt_error_string(error)};
    }
}

QString DbfStatus::message() const
{
    switch (m_code) {
    case Code::Ok: break;
    case Code::Missing: return CLoadStr(Text::TableMissing).arg(m_path);
    case Code::Exists: return CLoadStr(Text::TableExists).arg(m_path);
    case Code::Locked: return CLoadStr(Text::TableLocked).arg(m_path);
    case Code::Damaged: return CLoadStr(Text::TableDamaged).arg(m_path);
    // Both arguments go in with one call, so a %2 within the path is not taken for a placeholder.
    case Code::Overflow: return CLoadStr(Text::TableOverflow).arg(m_path, m_detail);
    case Code::Failed: return CLoadStr(Text::TableFailed).arg(m_path, m_detail);
    }
    return {};
}
