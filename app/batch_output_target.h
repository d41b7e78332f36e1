#pragma once
// Where the batch output may write a program: never onto a file the run reads (the input, the
// project's data files; the same file under any name or link), never into a folder or a device.

#include <QString>
#include <QStringList>

namespace kelvora {

class KvProject;

// The files the run read: the project file and every data file of the project.
QStringList batchReadFiles(const KvProject& project);

// Why output cannot take a program, as the message says it; empty when it can. read are the
// files the run reads.
QString batchOutputProblem(const QString& output, const QStringList& read);

} // namespace kelvora
