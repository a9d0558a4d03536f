#pragma once
#include <GLES3/gl3.h>

#include "platform/render/mesh_data.h"

namespace zf {

// A mesh uploaded to the GPU (attributes 0 position, 1 normal, 2 colour); needs a current
// context for its whole life.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws every triangle with the program in use.
    void draw() const;

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace zf
