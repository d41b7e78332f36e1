#pragma once
// The records of one calculated toolpath in the toolpath file: the TypeRoot flags, the layer
// array and the movement array, in the record stream of record_archive.h. One function pair per
// class serves writing and reading; reading fills the object only after every byte of it was
// read, so a failed read leaves the previous toolpath in place.

namespace kelvora::toolpath {

class RecordReader;
class RecordWriter;
class TCLayerDataArray;
class TCMovementBaseData;
class TCMovementBaseDataArray;
class TypeRoot;

void writeMovement(RecordWriter& out, const TCMovementBaseData& movement);

void writeMovementArray(RecordWriter& out, const TCMovementBaseDataArray& array);
// Replaces the array's contents. Throws RecordStreamError on a short or inconsistent stream.
void readMovementArray(RecordReader& in, TCMovementBaseDataArray& array);

void writeLayerArray(RecordWriter& out, const TCLayerDataArray& array);
void readLayerArray(RecordReader& in, TCLayerDataArray& array);

// Calculated, rotary and full-rotation bytes, then the layer and the movement array.
void writeTypeRoot(RecordWriter& out, const TypeRoot& root);
void readTypeRoot(RecordReader& in, TypeRoot& root);

} // namespace kelvora::toolpath
