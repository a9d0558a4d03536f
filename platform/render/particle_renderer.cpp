/*
 * Turns each visible emitter's particles into quads on the CPU and draws them with one call per
 * emitter. The constructor records the vertex layout and index buffer in a vertex array; draw then
 * filters and sorts the emitters, sets the shared uniforms once, and refills the vertex buffer for
 * each batch. Sorting is by emitter, so particles within one emitter keep the order in which they
 * were thrown.
 */
#include "platform/render/particle_renderer.h"

#include <algorithm>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/quad_indices.h"
#include "platform/render/world_shaders.h"

namespace zf {

ParticleRenderer::ParticleRenderer()
    : program_(std::make_unique<GlProgram>("particles", WorldShaders::kParticleVertex, WorldShaders::kParticleFragment)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    // Each attribute pointer captures the buffer bound at this moment, so vbo_ must be bound
    // before the calls below, and the offsets must follow the Vertex struct.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, centre)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // The vertex array remembers this binding, which is why draw can fill and use the index buffer
    // without binding it again. Unbinding the vertex array first would lose it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

void ParticleRenderer::draw(const Scene& scene, const CameraView& view, float fogDensity, int layerMask) {
    struct Batch {
        const ParticleEmitter* emitter;
        float depth;
    };
    std::vector<Batch> batches;
    for (const ParticleEmitter* e : scene.findAllComponents<ParticleEmitter>()) {
        if (!e->isLive() || e->particles().empty()) continue;
        // Bit n of the mask admits layer n, so a mask of 8 shows only layer 3. The unsigned cast
        // and the & 31 keep the shift defined for all layer values.
        if (!((static_cast<unsigned>(layerMask) >> (e->object().layer() & 31)) & 1u)) continue;
        // Depth is measured along the view direction, not as straight-line distance.
        batches.push_back({e, glm::dot(e->object().position() - view.position, view.forward)});
    }
    if (batches.empty()) return;
    // Alpha-blended far to near, then additive (order-free) on top.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.emitter->additive != b.emitter->additive) return !a.emitter->additive;
        return a.depth > b.depth;
    });

    const glm::mat4 inverseView = glm::inverse(view.view);
    // The first two columns of the inverse view matrix are the camera's right and up axes in world
    // space; spanning the quads with them makes them face the camera.
    const Vec3 right = glm::normalize(Vec3(inverseView[0])), up = glm::normalize(Vec3(inverseView[1]));
    program_->use();
    glUniformMatrix4fv(program_->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection()));
    glUniform3fv(program_->uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(program_->uniform("uUp"), 1, glm::value_ptr(up));
    glUniform3fv(program_->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform1f(program_->uniform("uFogDensity"), fogDensity);
    const GLint hard = program_->uniform("uHard");

    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // With depth writes off, particles are still hidden by solids but do not cut holes in one
    // another.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    for (const Batch& b : batches) {
        const ParticleEmitter& e = *b.emitter;
        vertices_.clear();
        for (const Particle& p : e.particles()) {
            const float size = e.sizeOf(p);
            const Vec4 color = e.colorOf(p);
            // The quad corner travels in x and y and the particle's size in z, so all four
            // vertices share one centre.
            for (const Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
                vertices_.push_back({p.position, Vec3(c, size), color});
        }
        const std::size_t quads = vertices_.size() / 4;
        // Capacity counts quads and only grows. The index pattern does not depend on the emitter,
        // so a smaller batch uses the start of a larger one's indices.
        if (quads > indexCapacity_) {
            // 32-bit indices: past 16,384 particles in one emitter 16-bit ones would wrap.
            const std::vector<std::uint32_t> indices = quadIndices(quads);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                         indices.data(), GL_DYNAMIC_DRAW);
            indexCapacity_ = quads;
        }
        // The array buffer binding is not part of the vertex array's state, so it has to be set
        // here before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        // Both modes weight the colour by its alpha; the additive one leaves what is behind at
        // full strength, so it can only brighten.
        if (e.additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(hard, e.chips() ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    // Restored because a disabled depth mask would also stop later depth clears and solid draws
    // from writing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace zf
