// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "streams.h"

#include "exceptions.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

qint64 TStream::Size()
{
    const qint64 position = Seek(0, soCurrent);
    const qint64 size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

void TStream::ReadBuffer(void *buffer, qint64 count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError();
}

void TStream::WriteBuffer(const void *buffer, qint64 count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError();
}

QByteArray TStream::ReadAll()
{
    const qint64 remaining = std::max<qint64>(0, Size() - Position());
    QByteArray bytes(remaining, Qt::Uninitialized);
    bytes.truncate(std::max<qint64>(0, Read(bytes.data(), remaining)));
    return bytes;
}

qint64 TMemoryStream::Read(void *buffer, qint64 count)
{
    const qint64 available = std::max<qint64>(0, m_data.size() - m_position);
    const qint64 n = std::clamp<qint64>(count, 0, available);
    if (n > 0)
        std::memcpy(buffer, m_data.constData() + m_position, n);
    m_position += n;
    return n;
}

qint64 TMemoryStream::Write(const void *buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    if (m_position > m_data.size())
        m_data.append(m_position - m_data.size(), '\0');  // a gap after a seek past the end reads as zeros
    const qint64 end = m_position + count;
    if (end > m_data.size())
        m_data.resize(end);
    std::memcpy(m_data.data() + m_position, buffer, count);
    m_position = end;
    return count;
}

qint64 TMemoryStream::Seek(qint64 offset, TSeekOrigin origin)
{
    qint64 base = origin == soBeginning ? 0 : origin == soCurrent ? m_position : m_data.size();
    m_position = std::max<qint64>(0, base + offset);
    return m_position;
}

void TMemoryStream::Clear()
{
    m_data.clear();
    m_position = 0;
}

TFileStream::TFileStream(const QString &fileName, quint16 mode)
    : m_fileName(fileName)
    , m_file(fileName)
{
    // Unbuffered, so that a failing write is reported by the write itself.
    if ((mode & fmCreate) == fmCreate) {
        if (QFileInfo(fileName).isDir() || !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw EFCreateError(fileName);
        return;
    }
    QIODevice::OpenMode openMode = QIODevice::Unbuffered;
    switch (mode & 0x3) {
    case fmOpenWrite: openMode |= QIODevice::WriteOnly | QIODevice::ExistingOnly; break;
    case fmOpenReadWrite: openMode |= QIODevice::ReadWrite | QIODevice::ExistingOnly; break;
    default: openMode |= QIODevice::ReadOnly; break;
    }
    if (QFileInfo(fileName).isDir() || !m_file.open(openMode))
        throw EFOpenError(fileName);
}

qint64 TFileStream::Read(void *buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    qint64 total = 0;
    while (total < count) {
        const qint64 n = m_file.read(static_cast<char *>(buffer) + total, count - total);
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

qint64 TFileStream::Write(const void *buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    const qint64 n = m_file.write(static_cast<const char *>(buffer), count);
    return std::max<qint64>(0, n);
}

qint64 TFileStream::Seek(qint64 offset, TSeekOrigin origin)
{
    const qint64 base = origin == soBeginning ? 0 : origin == soCurrent ? m_file.pos() : m_file.size();
    m_file.seek(std::max<qint64>(0, base + offset));
    return m_file.pos();
}

TReadAheadStream::TReadAheadStream(TStream &source, qint64 blockSize)
    : m_source(source)
    , m_block(std::max<qint64>(1, blockSize), Qt::Uninitialized)
    , m_blockStart(source.Position())
    , m_position(m_blockStart)
{
}

qint64 TReadAheadStream::Read(void *buffer, qint64 count)
{
    auto *out = static_cast<char *>(buffer);
    qint64 total = 0;
    while (total < count) {
        const qint64 offset = m_position - m_blockStart;
        if (offset < 0 || offset >= m_blockLength) {
            // Past the block: a read at least a block long goes straight
            // through, a shorter one refills the block.
            if (m_source.Position() != m_position)
                m_source.SetPosition(m_position);
            if (count - total >= m_block.size()) {
                const qint64 n = m_source.Read(out + total, count - total);
                m_blockStart = m_position + std::max<qint64>(0, n);
                m_blockLength = 0;
                if (n <= 0)
                    break;
                total += n;
                m_position += n;
                continue;
            }
            m_blockStart = m_position;
            m_blockLength = std::max<qint64>(0, m_source.Read(m_block.data(), m_block.size()));
            if (m_blockLength == 0)
                break;
            continue;
        }
        const qint64 n = std::min(count - total, m_blockLength - offset);
        std::memcpy(out + total, m_block.constData() + offset, n);
        total += n;
        m_position += n;
    }
    return total;
}

qint64 TReadAheadStream::Seek(qint64 offset, TSeekOrigin origin)
{
    const qint64 base = origin == soBeginning ? 0 : origin == soCurrent ? m_position : m_source.Size();
    m_position = std::max<qint64>(0, base + offset);
    return m_position;
}

TSafeFileStream::TSafeFileStream(const QString &fileName)
    : m_file(fileName)
{
    if (QFileInfo(fileName).isDir() || !m_file.open(QIODevice::WriteOnly))
        throw EFCreateError(fileName);
}

TSafeFileStream::~TSafeFileStream()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

qint64 TSafeFileStream::Read(void *, qint64)
{
    return 0;
}

qint64 TSafeFileStream::Write(const void *buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    return std::max<qint64>(0, m_file.write(static_cast<const char *>(buffer), count));
}

qint64 TSafeFileStream::Seek(qint64 offset, TSeekOrigin origin)
{
    const qint64 base = origin == soBeginning ? 0 : origin == soCurrent ? m_file.pos() : m_file.size();
    m_file.seek(std::max<qint64>(0, base + offset));
    return m_file.pos();
}

void TSafeFileStream::Commit()
{
    // Flushed and in place, or the old file stays.
    if (!m_file.flush() || !m_file.commit())
        throw EWriteError();
}

void SaveBytesToFile(const QString &fileName, const QByteArray &bytes)
{
    TSafeFileStream file(fileName);
    file.WriteBuffer(bytes.constData(), bytes.size());
    file.Commit();
}

bool FileExists(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}
