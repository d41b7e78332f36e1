#include "vector/io/file_vector_data_collection.h"

#include "foundation/text/path_utils.h"
#include "vector/vector_data.h"

#include <QDataStream>
#include <QFile>

namespace kelvora {

namespace {

// The stream version the files were written with (Qt 5.6; big-endian, 64-bit doubles).
constexpr int kStreamVersion = 17;

} // namespace

bool File_VectorDataCollection::read(VectorDataCollection& collection) const
{
    QFile file(QString::fromStdString(toUtf8String(getPath())));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream stream(&file);
    stream.setVersion(kStreamVersion);
    VectorDataCollection::readFrom(stream, collection);
    const bool complete = stream.status() == QDataStream::Ok;
    file.close();
    return complete;
}

} // namespace kelvora
