// The second pass of a VRML read: the node parsers of both versions over the value list the
// first pass kept. Numbers stand at fixed positions after their field name; a DEF name is
// the value just before the node type it names.

#include "geometry/vrml/file_vrml.h"
#include "geometry/vrml/vrml_node.h"
#include "geometry/vrml/vrml_tokenizer.h"

namespace kelvora::vrml {

namespace {

// Callers pass only the four bracket characters. The default branch stands for '}', so any other
// character would silently be looked for as a closing brace.
TokenKind punctKind(char c)
{
    switch (c) {
    case '[': return TokenKind::OpenBracket;
    case ']': return TokenKind::CloseBracket;
    case '{': return TokenKind::OpenBrace;
    default: return TokenKind::CloseBrace;
    }
}

// A node body stands between braces, but a VRML 2.0 children list is parsed as a body between
// brackets, so either closer ends one.
bool isEnd(const VRMLToken& t)
{
    return t.is(TokenKind::CloseBrace) || t.is(TokenKind::CloseBracket);
}

// Exact comparison with zero, used to tell whether a field was already given. A field explicitly
// given as 0 0 0 therefore still counts as not given.
bool isNonZero(const Point3D& p)
{
    return p.x != 0.0 || p.y != 0.0 || p.z != 0.0;
}

} // namespace

// At or past end the answer is false, so callers can step forward or look one value ahead and test
// without a range check of their own.
bool File_VRML01::isPunct(std::size_t pos, std::size_t end, char c) const
{
    return pos < end && m_values[pos].is(punctKind(c));
}

// Must be called while pos is still on the node type keyword; after the first step forward the DEF
// name is no longer the value just before. Empty when the node has no DEF, which define then
// ignores.
std::string File_VRML01::defNameBefore(std::size_t pos) const
{
    return pos > 0 && m_values[pos - 1].is(TokenKind::DefName) ? m_values[pos - 1].text : std::string();
}

// Does not move pos: callers pass the position after the field name and then advance by count + 1
// themselves. On failure out may already hold the leading numbers.
bool File_VRML01::numbersAt(std::size_t pos, std::size_t end, int count, double* out) const
{
    for (int i = 0; i < count; ++i) {
        if (pos + std::size_t(i) >= end || !m_values[pos + std::size_t(i)].is(TokenKind::Number))
            return false;
        out[i] = m_values[pos + std::size_t(i)].number;
    }
    return true;
}

// Counts no nesting: it stops on the first closer of that kind, even one belonging to an inner
// pair. That suits only bodies without inner pairs of the same kind. pos is left on the closer,
// not past it.
bool File_VRML01::skipTo(std::size_t& pos, std::size_t end, char c) const
{
    const TokenKind kind = punctKind(c);
    while (pos < end && !m_values[pos].is(kind))
        ++pos;
    return pos < end;
}

// pos stands on the field name. For "center IS c" the three values center, IS and c are stepped
// over, and the field of the node keeps what it had.
bool File_VRML01::skipIs(std::size_t& pos, std::size_t end) const
{
    if (pos + 1 < end && m_values[pos + 1].isKeyword("IS")) {
        pos += 3;
        return true;
    }
    return false;
}

// "Group"-like: a child node named by the DEF before it, its body between braces.
bool File_VRML01::parseChild(VRMLNode& node, std::size_t& pos, std::size_t end)
{
    VRMLNode* child = node.addChild();
    // The name is read before pos moves off the type keyword.
    child->setName(defNameBefore(pos));
    ++pos;
    // The depth is checked before the recursion, so the limit is refused here instead of growing
    // the call stack further.
    if (!isPunct(pos, end, '{') || m_depth >= kMaxNesting) {
        m_failedAt = pos;
        return false;
    }
    ++pos;
    ++m_depth;
    const bool parsed = parseNodeBody(*child, pos, end);
    // Lowered before the result is looked at, so m_depth is balanced on failure too.
    --m_depth;
    if (!parsed)
        return false;
    // The body parser also returns true when the values run out, or on a ']'. This test is what
    // turns a missing closing brace into a failure.
    if (!isPunct(pos, end, '}')) {
        m_failedAt = pos;
        return false;
    }
    ++pos;
    // Defined only once its body is complete. A USE of the same name inside that body finds an
    // earlier definition or none, so a node never becomes its own descendant through a USE.
    define(child->name, child, nullptr);
    return true;
}

// A repeated name replaces the earlier entry, which gives a USE the latest definition before it.
// The pointers are not owned here; the nodes hold the objects.
void File_VRML01::define(const std::string& name, VRMLNode* node, VRMLGeometry* geometry)
{
    if (!name.empty())
        m_defined[name] = Defined{node, geometry};
}

void File_VRML01::use(VRMLNode& node, const std::string& name)
{
    const auto found = m_defined.find(name);
    // A name of a node type that makes nothing here (a cone, a VRML 1.0 transform) adds nothing.
    if (found == m_defined.end())
        return;
    // The node gets the pointer to the defined object itself, not a copy. The callers of define
    // fill either the geometry or the node, so at most one branch applies.
    if (found->second.geometry)
        node.geometries.push_back({found->second.geometry, false});
    else if (found->second.node)
        node.children.push_back({found->second.node, false});
}

// Only the latest definition is looked at: if a name first given to coordinates is later given to
// a box, asking for coordinates returns null. The caller's cast to Geometry_Coordinates relies on
// this kind check.
VRMLGeometry* File_VRML01::definedGeometry(const std::string& name, int kind) const
{
    const auto found = m_defined.find(name);
    if (found == m_defined.end() || !found->second.geometry)
        return nullptr;
    VRMLGeometry* g = found->second.geometry;
    return kind == VRMLGeometry::AnyKind || g->kind == kind ? g : nullptr;
}

// Collects every number up to the first '}' into one flat list, passing over the field name and
// brackets: "point [0 0 0, 1 0 0]" gives six values. They stay as written; neither grouping in
// threes nor the change to millimetres happens here.
bool File_VRML01::parseCoordinates(VRMLNode& node, std::size_t& pos, std::size_t end, Geometry_Coordinates** made)
{
    auto coordinates = std::make_unique<Geometry_Coordinates>();
    coordinates->name = defNameBefore(pos);
    ++pos;
    if (!isPunct(pos, end, '{')) {
        m_failedAt = pos;
        return false;
    }
    for (++pos; pos < end && !m_values[pos].is(TokenKind::CloseBrace); ++pos)
        if (m_values[pos].is(TokenKind::Number))
            coordinates->values.push_back(m_values[pos].number);
    if (pos >= end) {
        m_failedAt = end;
        return false;
    }
    ++pos;
    // The node takes ownership. The raw pointer is kept for the name table and for a caller that
    // links a face set to it.
    auto* raw = static_cast<Geometry_Coordinates*>(node.addGeometry(std::move(coordinates)));
    define(raw->name, nullptr, raw);
    if (made)
        *made = raw;
    return true;
}

// Appends to the set's list instead of replacing it, so several index lists can build up in one
// set.
bool File_VRML01::parseCoordIndex(Geometry_IndexedFaceSet& set, std::size_t& pos, std::size_t end)
{
    // Offset of the coordIndex keyword; a further list for the same set overwrites it.
    set.indexPosition = m_values[pos].position;
    ++pos;
    if (!isPunct(pos, end, '[')) {
        m_failedAt = pos;
        return false;
    }
    for (++pos; pos < end && !m_values[pos].is(TokenKind::CloseBracket); ++pos)
        if (m_values[pos].is(TokenKind::Number))
            set.indices.push_back(m_values[pos].number);
    if (pos >= end) {
        m_failedAt = end;
        return false;
    }
    // -1 ends a face, and the last one may be left out in the file. "0 1 2 -1 2 3 0" is stored
    // with a -1 added, so that indices appended later start a new face instead of lengthening this
    // one.
    if (set.indices.empty() || set.indices.back() != -1.0)
        set.indices.push_back(-1.0);
    ++pos;
    return true;
}

// Leaves pos on the closer that ended the body and does not consume it; the caller checks that it
// is the right kind and steps past it. Running out of values also returns true, so nested callers
// must test for their brace.
bool File_VRML01::parseNodeBody(VRMLNode& node, std::size_t& pos, std::size_t end)
{
    // Always returns false, so it can stand in a return statement. The position kept is an index
    // into m_values and may equal end.
    auto fail = [&](std::size_t at) {
        m_failedAt = at;
        return false;
    };
    while (pos < end) {
        // t and k refer into m_values, which this pass only reads, so they stay valid while pos
        // moves on.
        const VRMLToken& t = m_values[pos];
        if (isEnd(t))
            return true;
        if (t.is(TokenKind::UseName)) {
            use(node, t.text);
            ++pos;
            continue;
        }
        // Numbers, strings, opening brackets and DEF names are stepped over. A DEF name is not
        // lost: defNameBefore looks back for it from the type keyword.
        if (!t.is(TokenKind::Keyword)) {
            ++pos;
            continue;
        }
        const std::string& k = t.text;
        if (k == "Group" || k == "Separator" || k == "TransformSeparator") {
            if (!parseChild(node, pos, end))
                return false;
        } else if (k == "Transform" || k == "Info" || k == "MatrixTransform" || k == "Translation" || k == "Rotation"
                   || k == "Scale") {
            // These set fields of the node they stand in.
            ++pos;
            if (!isPunct(pos, end, '{') || m_depth >= kMaxNesting)
                return fail(pos);
            ++pos;
            ++m_depth;
            // The same node is passed on, with no child made: "Translation { translation 1 0 0 }"
            // in a Separator sets the Separator's own translation to 1000 0 0.
            const bool parsed = parseNodeBody(node, pos, end);
            --m_depth;
            if (!parsed)
                return false;
            if (!isPunct(pos, end, '}'))
                return fail(pos);
            ++pos;
        } else if (k == "Coordinate3") {
            // The coordinates become a geometry of this node, where a later IndexedFaceSet looks
            // for them.
            if (!parseCoordinates(node, pos, end, nullptr))
                return false;
        } else if (isVrmlNodeType(k)) {
            // A node type without a case in parseGeometryNode fails the whole parse.
            if (!parseGeometryNode(node, pos, end))
                return false;
        } else if (skipIs(pos, end)) {
            // Tested before the fields below: "center IS c" has no numbers after the field name
            // and would otherwise be refused.
            continue;
        } else if (k == "center") {
            double v[3];
            // One node holds one centre, so a second one after a nonzero centre is refused instead
            // of overwriting it. translation and scaleFactor below follow the same rule.
            if (isNonZero(node.centre) || !numbersAt(pos + 1, end, 3, v))
                return fail(pos);
            node.centre = Point3D(v[0], v[1], v[2]) * 1000.0;
            node.transformed = true;
            pos += 4;
        } else if (k == "matrix") {
            double v[16];
            // A matrix is refused once any transform field of this node was read, including an
            // earlier matrix.
            if (node.transformed || !numbersAt(pos + 1, end, 16, v))
                return fail(pos);
            // The sixteen numbers come row by row, with the translation in the first three of the
            // last row. Only those are lengths and become millimetres: v[12] = 0.5 is stored as
            // m[3][0] = 500, while v[15] stays as it is.
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col)
                    node.matrix.m[row][col] = v[row * 4 + col] * (row == 3 && col < 3 ? 1000.0 : 1.0);
            node.transformed = true;
            node.matrixGiven = true;
            pos += 17;
        } else if (k == "rotation" || k == "scaleOrientation") {
            double v[4];
            if (!numbersAt(pos + 1, end, 4, v))
                return fail(pos);
            (k == "rotation" ? node.rotation : node.scaleOrientation) = Point3D(v[0], v[1], v[2]) * v[3];
            node.transformed = true;
            pos += 5;
        } else if (k == "scaleFactor") {
            double v[3];
            if (!(node.scale == Point3D(1.0, 1.0, 1.0)) || !numbersAt(pos + 1, end, 3, v))
                return fail(pos);
            // A ratio, so it gets no factor of 1000.
            node.scale = Point3D(v[0], v[1], v[2]);
            node.transformed = true;
            pos += 4;
        } else if (k == "translation") {
            double v[3];
            if (isNonZero(node.translation) || !numbersAt(pos + 1, end, 3, v))
                return fail(pos);
            node.translation = Point3D(v[0], v[1], v[2]) * 1000.0;
            node.transformed = true;
            pos += 4;
        } else if (k == "string") {
            // Drops the rest of the body and stops on its '}', which the caller then consumes.
            // Fields after the string are not read.
            return skipTo(pos, end, '}') || fail(end);
        } else {
            ++pos;
        }
    }
    return true;
}

bool File_VRML01::parseGeometryNode(VRMLNode& node, std::size_t& pos, std::size_t end)
{
    const std::string& k = m_values[pos].text;
    // These shapes make no geometry and are skipped up to their closing brace. define is not
    // called, so their DEF name leads to no shape.
    if (k == "Cone" || k == "Cylinder" || k == "Sphere") {
        if (!skipTo(pos, end, '}')) {
            m_failedAt = end;
            return false;
        }
        ++pos;
        return true;
    }
    if (k == "IndexedFaceSet") {
        const std::string name = defNameBefore(pos);
        ++pos;
        // In VRML 1.0 the coordinates stand before the face set, not inside it, so a face set with
        // none to refer to is refused.
        const Geometry_Coordinates* coordinates = node.nearestCoordinates();
        if (!isPunct(pos, end, '{') || !coordinates) {
            m_failedAt = pos;
            return false;
        }
        ++pos;
        // A second face set over the same coordinates continues the first one.
        Geometry_IndexedFaceSet* existing = node.findFaceSet();
        // Example: over the same coordinates, "0 1 2 -1" and then "2 3 0 -1" end up as one list of
        // eight indices. Other coordinates need a set of their own, because indices count within
        // one coordinate list.
        if (!existing || existing->coordinates != coordinates) {
            auto set = std::make_unique<Geometry_IndexedFaceSet>();
            set->name = name;
            set->coordinates = coordinates;
            node.addGeometry(std::move(set));
        }
        if (!parseFaceSetBody(node, pos, end))
            return false;
        if (!isPunct(pos, end, '}')) {
            m_failedAt = pos;
            return false;
        }
        ++pos;
        define(name, nullptr, node.findFaceSet());
        return true;
    }
    if (k == "Cube") {
        auto box = std::make_unique<Geometry_Box>();
        box->name = defNameBefore(pos);
        for (++pos; pos < end && !m_values[pos].is(TokenKind::CloseBrace); ++pos) {
            const VRMLToken& t = m_values[pos];
            double v = 0.0;
            // pos stays on the field name; its number is passed over in the next round as a value
            // that is no keyword.
            if (!t.is(TokenKind::Keyword) || !numbersAt(pos + 1, end, 1, &v))
                continue;
            if (t.text == "width")
                box->sizeX = v;
            else if (t.text == "depth")
                box->sizeY = v;
            else if (t.text == "height")
                box->sizeZ = v;
        }
        if (pos >= end) {
            m_failedAt = end;
            return false;
        }
        ++pos;
        VRMLGeometry* made = node.addGeometry(std::move(box));
        define(made->name, nullptr, made);
        return true;
    }
    m_failedAt = pos;
    return false;
}

// Expects the caller to have put a face set into the node already, since the pointer is used
// without a test. Stops on the '}' and leaves it to the caller.
bool File_VRML01::parseFaceSetBody(VRMLNode& node, std::size_t& pos, std::size_t end)
{
    Geometry_IndexedFaceSet* set = node.findFaceSet();
    while (pos < end && !m_values[pos].is(TokenKind::CloseBrace)) {
        const VRMLToken& t = m_values[pos];
        if (t.isKeyword("coordIndex")) {
            if (!parseCoordIndex(*set, pos, end))
                return false;
        } else if (t.isKeyword("normalIndex")) {
            // Normals are not kept; the list is only checked for its brackets and passed over.
            ++pos;
            if (!isPunct(pos, end, '[') || !skipTo(pos, end, ']')) {
                m_failedAt = pos;
                return false;
            }
            ++pos;
        } else {
            ++pos;
        }
    }
    return true;
}

// Ends and fails like the VRML 1.0 body, but Transform makes a child node here, and a repeated
// field replaces the earlier value instead of failing.
bool File_VRML02::parseNodeBody(VRMLNode& node, std::size_t& pos, std::size_t end)
{
    auto fail = [&](std::size_t at) {
        m_failedAt = at;
        return false;
    };
    while (pos < end) {
        const VRMLToken& t = m_values[pos];
        if (isEnd(t))
            return true;
        if (t.is(TokenKind::UseName)) {
            use(node, t.text);
            ++pos;
            continue;
        }
        if (!t.is(TokenKind::Keyword)) {
            ++pos;
            continue;
        }
        const std::string& k = t.text;
        if (k == "Coordinate") {
            if (!parseCoordinates(node, pos, end, nullptr))
                return false;
        } else if (k == "Group" || k == "Shape" || k == "Transform") {
            if (!parseChild(node, pos, end))
                return false;
        } else if (k == "WorldInfo") {
            ++pos;
            if (!isPunct(pos, end, '{') || m_depth >= kMaxNesting)
                return fail(pos);
            ++pos;
            ++m_depth;
            // Parsed into the surrounding node, as WorldInfo has no geometry or transform of its
            // own to keep.
            const bool parsed = parseNodeBody(node, pos, end);
            --m_depth;
            if (!parsed)
                return false;
            if (!isPunct(pos, end, '}'))
                return fail(pos);
            ++pos;
        } else if (isVrmlNodeType(k)) {
            if (!parseGeometryNode(node, pos, end))
                return false;
        } else if (skipIs(pos, end)) {
            continue;
        } else if (k == "center" || k == "scale" || k == "translation") {
            double v[3];
            if (!numbersAt(pos + 1, end, 3, v))
                return fail(pos);
            const Point3D p(v[0], v[1], v[2]);
            // Centre and translation are lengths and go from metres to millimetres, 0.25 becoming
            // 250; scale is a ratio and stays.
            if (k == "center")
                node.centre = p * 1000.0;
            else if (k == "scale")
                node.scale = p;
            else
                node.translation = p * 1000.0;
            node.transformed = true;
            pos += 4;
        } else if (k == "rotation" || k == "scaleOrientation") {
            double v[4];
            if (!numbersAt(pos + 1, end, 4, v))
                return fail(pos);
            (k == "rotation" ? node.rotation : node.scaleOrientation) = Point3D(v[0], v[1], v[2]) * v[3];
            node.transformed = true;
            pos += 5;
        } else if (k == "children") {
            if (isPunct(pos + 1, end, '[')) {
                pos += 2;
                // A bracketed list takes a nesting level besides that of its node. Transforms
                // nested through "children [ ]" use two levels each, so 128 of them reach
                // kMaxNesting.
                if (m_depth >= kMaxNesting)
                    return fail(pos);
                ++m_depth;
                // The listed nodes are added to this same node; the list makes no node of its own.
                const bool parsed = parseNodeBody(node, pos, end);
                --m_depth;
                if (!parsed)
                    return false;
                if (!skipTo(pos, end, ']'))
                    return fail(end);
                ++pos;
            } else {
                ++pos; // the single child follows in this body
            }
        } else if (k == "geometry") {
            // USE and NULL complete the field with one value. Otherwise only the field name is
            // stepped over, and the node type that follows is handled in a later round.
            if (pos + 1 < end && m_values[pos + 1].is(TokenKind::UseName)) {
                use(node, m_values[pos + 1].text);
                pos += 2;
            } else if (pos + 1 < end && m_values[pos + 1].isKeyword("NULL")) {
                pos += 2;
            } else {
                ++pos;
            }
        } else if (k == "title") {
            // As with string in VRML 1.0, the rest of the body is dropped and pos stays on its
            // '}'.
            return skipTo(pos, end, '}') || fail(end);
        } else {
            ++pos;
        }
    }
    return true;
}

bool File_VRML02::parseGeometryNode(VRMLNode& node, std::size_t& pos, std::size_t end)
{
    const std::string& k = m_values[pos].text;
    if (k == "Box") {
        // "Box { size x y z }": the value after Box is taken as its brace.
        double v[3];
        // size must be the first field. With Box at pos, the brace is at pos + 1, size at pos + 2
        // and the numbers at pos + 3 to pos + 5, so adding 6 below lands on the closing brace.
        if (pos + 2 >= end || !m_values[pos + 2].isKeyword("size") || !numbersAt(pos + 3, end, 3, v)) {
            m_failedAt = pos;
            return false;
        }
        auto box = std::make_unique<Geometry_Box>();
        box->name = defNameBefore(pos);
        box->sizeX = v[0];
        box->sizeY = v[1];
        box->sizeZ = v[2];
        pos += 6;
        // Past the box's own closing brace, so it cannot end the enclosing node's body.
        if (skipTo(pos, end, '}'))
            ++pos;
        VRMLGeometry* made = node.addGeometry(std::move(box));
        define(made->name, nullptr, made);
        return true;
    }
    if (k == "IndexedFaceSet") {
        const std::string name = defNameBefore(pos);
        ++pos;
        if (!isPunct(pos, end, '{')) {
            m_failedAt = pos;
            return false;
        }
        ++pos;
        // Each VRML 2.0 face set is a new one, because its coordinates come from its own body and
        // are linked there.
        auto set = std::make_unique<Geometry_IndexedFaceSet>();
        set->name = name;
        VRMLGeometry* made = node.addGeometry(std::move(set));
        if (!parseFaceSetBody2(node, pos, end))
            return false;
        if (!isPunct(pos, end, '}')) {
            m_failedAt = pos;
            return false;
        }
        ++pos;
        define(name, nullptr, made);
        return true;
    }
    // The qualified call bypasses virtual dispatch; an unqualified one would come back to this
    // method without end.
    if (k == "Cone" || k == "Cylinder" || k == "Sphere")
        return File_VRML01::parseGeometryNode(node, pos, end);
    m_failedAt = pos;
    return false;
}

bool File_VRML02::parseFaceSetBody2(VRMLNode& node, std::size_t& pos, std::size_t end)
{
    Geometry_IndexedFaceSet* set = node.findFaceSet();
    while (pos < end && !m_values[pos].is(TokenKind::CloseBrace)) {
        const VRMLToken& t = m_values[pos];
        if (t.isKeyword("Coordinate")) {
            Geometry_Coordinates* made = nullptr;
            if (!parseCoordinates(node, pos, end, &made))
                return false;
            // The inline coordinates belong to the node like any other geometry; the set only
            // points to them.
            set->coordinates = made;
        } else if (t.isKeyword("Normal")) {
            ++pos;
            if (!isPunct(pos, end, '{') || !skipTo(pos, end, '}')) {
                m_failedAt = pos;
                return false;
            }
            ++pos;
        } else if (t.isKeyword("coord")) {
            if (pos + 1 < end && m_values[pos + 1].is(TokenKind::UseName)) {
                const VRMLGeometry* found = definedGeometry(m_values[pos + 1].text, VRMLGeometry::Coordinates);
                // Faces cannot be built without their points, so a name that gives no coordinates
                // fails the parse here, unlike a USE at node level, which then adds nothing.
                if (!found) {
                    m_failedAt = pos + 1;
                    return false;
                }
                set->coordinates = static_cast<const Geometry_Coordinates*>(found);
                pos += 2;
            } else if (pos + 1 < end && m_values[pos + 1].isKeyword("NULL")) {
                pos += 2;
            } else {
                // Steps past the field name only; an inline Coordinate node, with or without a
                // DEF, is picked up by the first branch in a later round.
                ++pos;
            }
        } else if (t.isKeyword("coordIndex")) {
            if (!parseCoordIndex(*set, pos, end))
                return false;
        } else if (t.isKeyword("normalIndex")) {
            ++pos;
            if (!isPunct(pos, end, '[') || !skipTo(pos, end, ']')) {
                m_failedAt = pos;
                return false;
            }
            ++pos;
        } else {
            ++pos;
        }
    }
    return true;
}

} // namespace kelvora::vrml
