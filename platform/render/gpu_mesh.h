#pragma once
#include <GLES3/gl3.h>

#include "platform/render/mesh_data.h"
#include "platform/render/shape_instance.h"

namespace zf {

// A mesh uploaded to the GPU (attributes 0 position, 1 normal, 2 colour, in a vertex array made
// once; drawn as instances, a ShapeInstance each); needs a current context for its whole life.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws every triangle with the program in use.
    void draw() const;
    // Draws the triangles of indices [firstIndex, firstIndex + indexCount) with the program in use,
    // as one instance. Leaves its vertex array bound.
    void drawRange(std::size_t firstIndex, std::size_t indexCount) const;
    // Draws `count` copies, the run of `instances` appended at `offset`, in one call. Leaves its
    // vertex array bound: a pass of many draws binds only what it draws with.
    void drawInstances(const ShapeInstanceBuffer& instances, std::size_t offset, GLsizei count) const;

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace zf
