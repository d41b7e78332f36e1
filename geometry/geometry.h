#pragma once
// A finished mesh: a loaded model or a geometry tab. It owns its chunks with their vertex and
// index containers on the graphics card, its bounds, its name, the file it came from and, for
// a tab, its shape name and orientation class.

#include "foundation/math/box3d.h"
#include "geometry/geometry_base.h"
#include "geometry/graphics_data.h"
#include "geometry/mesh_draw_form.h"
#include "geometry/mesh_draw_form_visible.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class Geometry final : public GeometryBase {
public:
    // Takes over the chunks and hands each, in its drawn form (shared corners), to a vertex and
    // an index container from the installed graphics hooks: buffer objects when supported,
    // client arrays otherwise, and client arrays for this and every later chunk once a buffer
    // load fails. Without hooks the chunks are kept and nothing is uploaded. A large mesh in
    // buffer objects also gets its coarse form, drawn in its place while reduced.
    explicit Geometry(std::vector<std::unique_ptr<MeshChunk>> chunks);
    // Releases the graphics containers: run it where a context sharing them is current.
    ~Geometry() override;

    // Releases and deletes the containers of every chunk, then deletes the chunks.
    void clear() override;

    const std::string& getName() const { return m_name; }
    // Spaces become "_", double and single quotes are removed.
    void setName(const std::string& name);
    const std::string& getFilePath() const { return m_filePath; }
    void setFilePath(const std::string& path) { m_filePath = path; }
    int getFileType() const { return m_fileType; }
    void setFileType(int type) { m_fileType = type; }
    const std::string& getTabShape() const { return m_tabShape; }
    void setTabShape(const std::string& shape) { m_tabShape = shape; }
    int getTabType() const { return m_tabType; }
    void setTabType(int type) { m_tabType = type; }

    const Box3D& getBoundingBox() const { return m_bounds; }
    const Box3D& getInitialBounds() const { return m_initialBounds; }
    // Sets the bounds as they are known (the copy of a geometry takes its source's).
    void setBoundingBox(const Box3D& box) { m_bounds = box; }
    void updateBounds() { m_bounds = computeBounds(nullptr); }
    // Over every vertex, moved by m when m is given and not the identity; the all-zero box
    // (not the empty box) when there are no vertices.
    Box3D computeBounds(const Matrix4x4* m) const;

    // The vertex nearest to (x, y) in XY, moved by m when given and not the identity. With
    // maxDistance > 0 only vertices strictly nearer than it on x, on y and in XY are taken;
    // otherwise there is no limit. False when none was taken (found unchanged).
    bool findNearestVertex(double x, double y, Point3D& found, const Matrix4x4* m, double maxDistance) const;

    // Moves the vertices from the old placement back to file coordinates and on to ts, stores
    // ts, updates the bounds and reloads the buffers. The initial bounds stay.
    void applyTransformSet(const TransformSet& ts);
    // Builds every chunk's drawn form again and loads it into its existing vertex and index
    // containers; the number of chunks reloaded.
    int reloadBuffers();
    // Draws the triangles. With reduced and more facets than facetBudget: the coarse form, at
    // most facetBudget of its triangles, or without one (or with colours) each chunk's first
    // share of them. colours, when given, holds one 16-byte colour per drawn vertex; it is left
    // out when its count is not the drawn vertex count (made before a reload). window, when
    // given for a full draw, is where the triangles are filled without multisampling: only
    // those that can light a pixel there are drawn, picked again when the window or the drawn
    // form changes, and all of them if that fails.
    void draw(bool reduced, std::uint32_t facetBudget, VertexData* colours, const PixelWindow* window = nullptr) const;
    // The triangles the last draw with a window drew; the facet count before any.
    std::uint64_t drawnTriangleCount() const { return m_drawnTriangles; }
    // The mesh-wide record each drawn vertex copies, chunk after chunk: the order of the
    // colours handed to draw(). Every record in its order when nothing was uploaded.
    std::vector<std::uint64_t> drawnVertexRecords() const;
    std::uint64_t drawnVertexCount() const;
    // Counts the reloads: data made for the drawn vertices is stale once it changes.
    std::uint64_t drawnFormVersion() const { return m_drawnFormVersion; }

    // Same bounds and matrix (each value within 1e-4) and the same tab shape.
    bool equals(const Geometry& other) const;
    std::size_t hash() const;

    std::uint64_t getChunkCapacity() const { return m_chunkCapacity; }
    int getBufferChunks() const { return m_bufferChunks; }
    int getArrayChunks() const { return m_arrayChunks; }
    std::uint32_t coarseTriangleCount() const { return m_coarseTriangles; }
    // True when draw() with these arguments draws the coarse form.
    bool drawsCoarseForm(bool reduced, std::uint32_t facetBudget, bool colours) const
    {
        return reduced && !colours && m_coarseTriangles > 0 && m_facetCount > facetBudget;
    }

    // Meshes below this many facets draw fast enough in full and get no coarse form.
    static constexpr std::uint64_t kCoarseFormMinFacets = 100'000;
    // About one triangle in this many stays in the coarse form.
    static constexpr double kCoarseReduction = 4.0;

private:
    void loadCoarseForm(IGraphicsHooks& hooks);
    void releaseCoarseForm();
    // The triangles that can light a pixel in one window, per chunk, for one drawn form.
    struct VisiblePick {
        PixelWindow window;
        std::uint64_t formVersion = 0;
        std::vector<std::unique_ptr<IndexData>> indices; // empty when an upload failed
        std::vector<std::vector<std::uint32_t>> arrays;  // behind client arrays
        // Frees what the card holds of it.
        void release();
    };
    // The pick for window, made now unless kept; null when it could not be uploaded.
    const VisiblePick* pickVisibleTriangles(const PixelWindow& window) const;
    void releaseVisibleTriangles() const;

    std::vector<std::unique_ptr<VertexData>> m_vertexData; // one per chunk, when uploaded
    std::vector<std::unique_ptr<IndexData>> m_indexData;
    std::vector<MeshDrawForm> m_drawForms;         // indices kept for picking the visible triangles
    std::vector<std::vector<float>> m_drawRecords; // behind client arrays; empty for buffers
    std::uint64_t m_drawnFormVersion = 0;
    Box3D m_bounds;
    Box3D m_initialBounds;
    std::string m_name;
    std::string m_filePath;
    int m_fileType = 0;
    std::string m_tabShape;
    int m_tabType = 0;
    std::uint64_t m_chunkCapacity = 0;
    int m_bufferChunks = 0;
    int m_arrayChunks = 0;
    std::unique_ptr<VertexData> m_coarseVertices;
    std::unique_ptr<IndexData> m_coarseIndices;
    std::uint32_t m_coarseTriangles = 0;
    // The latest picks, newest first: one for each view of a four-view layout, so views drawn
    // in turn keep theirs. A drawing cache, so the const draw fills it.
    static constexpr std::size_t kKeptPicks = 4;
    mutable std::vector<VisiblePick> m_visiblePicks;
    mutable std::uint64_t m_drawnTriangles = 0;
};

// The layout every chunk's vertex container gets: position (12 bytes at 0), normal (12 at 12).
const VertexLayout& meshVertexLayout();

} // namespace kelvora
