/*
 * Draws the world into whichever framebuffer is bound, one camera after another in depth order.
 * For each camera, renderers are sorted into batches by mesh; small batches are then baked
 * together, and the surviving instances go to the GPU in one buffer. From that buffer come the
 * sun's shadow map, filled once per frame by the first camera drawn, and the opaque pass, followed
 * by see-through objects and particles. Init must succeed before WarmUp or Render. Batches last
 * for one camera's pass, while meshes, bakes and instance buffers are kept between frames and
 * compared with the new data to avoid sending it again.
 */
#include "platform/render/scene_renderer.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/frustum.h"
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/transform_matrix.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace drav::render {

namespace {

// SunMatrix puts the sun's eye half this depth before the centre, so the map covers 150 units on
// either side of it. The same length bounds how far a caster's sphere is swept when testing
// whether its shadow reaches a view.
constexpr float kSunDepth = 300;  // room for tall casters between the sun and the view

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
glm::vec3 Rgb(Color c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

// The result travels to the scene shader as the first component of uFog, so the numbers must agree
// with the shader. Zero means no fog, and it is also the answer for a mode outside the three
// listed.
int FogModeCode(const RenderSettings& rs) {
    if (!rs.fog) return 0;
    switch (rs.fogMode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

// The context that made these objects must still be current. Each handle is tested because Init
// may have failed or never run, and the shadow map exists only while shadows are in use.
SceneRenderer::~SceneRenderer() {
    for (InstanceStore& store : instances_)
        if (store.buffer) glDeleteBuffers(1, &store.buffer);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneRenderer::Init(GlDialect dialect, std::string* error) {
    // The chain stops at the first stage that fails, leaving that stage's reason in `error`; later
    // stages are then not built and no primitive is uploaded.
    if (!scene_.Build(SceneShader(), dialect, error) ||
        !shadow_.Build(ShadowShader(), dialect, error) ||
        !sky_.Build(SkyShader(), dialect, error) || !particlePass_.Init(dialect, error))
        return false;
    // The five primitive kinds must have the values 0 to 4, because Render uses the kind itself as
    // a slot: full detail at k, low detail at k + 5. Kind 2, for example, owns slots 2 and 7. The
    // CPU copies stay in primitiveData_, since merging small batches reads their vertices.
    for (int k = 0; k < 5; ++k) {
        auto full = static_cast<std::size_t>(k), low = static_cast<std::size_t>(k + 5);
        primitiveData_[full] = BuildPrimitiveMesh(static_cast<MeshKind>(k));
        primitiveData_[low] = BuildPrimitiveMesh(static_cast<MeshKind>(k), MeshDetail::Low);
        primitives_[full].Upload(primitiveData_[full]);
        primitives_[low].Upload(primitiveData_[low]);
    }
    textures_.Init();
    // The sky is drawn from three vertices without any attributes, yet core GL still wants a
    // vertex array bound for a draw call.
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

// Makes the driver finish its deferred shader and state work before play by drawing one box
// through the same states Render uses. A state changed in Render should be changed here too, or
// its first use may stall a frame. Call it after Init; it leaves the default framebuffer bound and
// the smallest profile's shadow map allocated.
void SceneRenderer::WarmUp() {
    constexpr int kSide = 16;
    GLuint fbo = 0, colour = 0, depth = 0, buffer = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSide, kSide);  // as the scaled 3D view
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSide, kSide);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    InstanceData one{};
    const glm::mat4 identity(1);
    std::memcpy(one.model, glm::value_ptr(identity), sizeof one.model);
    one.color[0] = one.color[1] = one.color[2] = one.color[3] = 1;
    one.material[0] = 1;  // textured
    one.material[1] = 1;  // shadowed
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof one, &one, GL_DYNAMIC_DRAW);
    const GpuMesh& box = primitives_[static_cast<std::size_t>(MeshKind::Box)];
    auto drawBox = [&] {
        box.BindWithInstances(buffer, 0);
        glDrawElementsInstanced(GL_TRIANGLES, box.indexCount(), GL_UNSIGNED_INT, nullptr, 1);
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // The sun's map: the low levels' size (the format is the same at every size).
    EnsureShadowMap(QualityProfiles()[0].shadowMapSize);
    // EnsureShadowMap binds its framebuffer only when it builds a new map, and returns early when
    // the size already matches, so the bind is needed here.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kSide, kSide);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    shadow_.Use();
    glUniformMatrix4fv(shadow_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(identity));
    drawBox();
    glEnable(GL_CULL_FACE);
    // The views: into a scaled-down target and straight onto the screen, each with the
    // sky, the opaque pass reading the textures and the shadow map, and the blended pass.
    for (GLuint target : {fbo, 0u}) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, kSide, kSide);
        // glClear ignores the viewport but obeys the scissor box, so without this the clears would
        // wipe the whole screen rather than the small corner.
        glScissor(0, 0, kSide, kSide);
        glEnable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        sky_.Use();  // as DrawSky draws it, which reads the world's settings
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        scene_.Use();
        glUniformMatrix4fv(scene_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(identity));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, textures_.texture());
        glUniform1i(scene_.Uniform("uTextures"), 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glUniform1i(scene_.Uniform("uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE0);
        drawBox();
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawBox();
        // Depth writes must be back on before the clear below, because glClear leaves the depth
        // buffer untouched while the mask is off. That clear removes the test boxes from the
        // screen's corner.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    glFinish();  // the driver's work is done here, not in the next frame
    glBindVertexArray(0);
    glDeleteBuffers(1, &buffer);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Picks the coarsest of baseStep, twice and four times it whose error is still acceptable at this
// distance, then returns the mesh for that step, building it if needed. Steps are tried in order
// and the search ends at the first that fails. The pointer is good for the current Render call:
// entries are erased only at its end.
const GpuMesh* SceneRenderer::TerrainMesh(const HeightField& field, std::uint64_t version,
                                          int baseStep, float dist, float sizeScale,
                                          float allowed) {
    int step = baseStep;
    for (int coarser = baseStep * 2; coarser <= baseStep * 4; coarser *= 2) {
        // Measuring the error walks the height data, so it is kept per field and step and measured
        // again only when the version changes. Whoever edits the heights must therefore raise the
        // version, or both this error and the mesh below stay stale.
        auto [it, fresh] = terrainErrors_.try_emplace({&field, coarser});
        if (fresh || it->second.version != version)
            it->second = {HeightFieldStepError(field, coarser), version, frame_};
        it->second.lastUsed = frame_;
        // This is error × scale ÷ distance > allowed, with the division moved across. With a 60°
        // view (scale 1.73) and 0.005 allowed, a 0.5 m error gives 0.87: it passes at 200 m, where
        // the limit is 1.0, and fails at 100 m, where it is 0.5. The distance is held at 1 or more
        // because it is zero for parallel views and negative inside the tile's sphere.
        if (it->second.metres * sizeScale > allowed * std::max(dist, 1.0f)) break;
        step = coarser;
    }
    TerrainEntry& e = terrain_[{&field, step}];
    if (e.mesh.empty() || e.version != version) {
        // Neighbouring tiles may be drawn at other steps: the skirt hides the slits
        // between their edges, which part by no more than the coarser one strays.
        constexpr float kSkirt = 2;  // metres, beyond any step's error on the level's hills
        e.mesh.Upload(BuildHeightFieldMesh(field, step, kSkirt));
        e.version = version;
    }
    e.lastUsed = frame_;
    return &e.mesh;
}

// Finds or makes this pass's batch for a custom mesh, uploading the mesh the first time it is met.
// The entry is keyed by address and holds a shared_ptr, so the address cannot pass to another mesh
// while the entry lives. Later changes to the same MeshData are not uploaded. The returned
// reference points into batches_, and the next call may move that vector.
SceneRenderer::Batch& SceneRenderer::CustomBatch(const std::shared_ptr<const MeshData>& mesh) {
    CustomEntry& e = custom_[mesh.get()];
    if (!e.source) {
        e.source = mesh;
        e.mesh.Upload(*mesh);
    }
    e.lastUsed = frame_;
    // The stored index means something only within the pass that set it, as batches_ is cut back
    // to the ten primitives for every camera. A pass number that differs says the index is stale
    // and a new batch is due.
    if (e.batchFrame != pass_) {
        e.batchFrame = pass_;
        e.batch = static_cast<int>(batches_.size());
        Batch& b = batches_.emplace_back();
        b.mesh = &e.mesh;
        b.source = e.source.get();
    }
    return batches_[static_cast<std::size_t>(e.batch)];
}

// Keeps one depth texture of the asked size; a size of zero frees it and leaves both handles at 0.
// When it builds a map it also leaves that map's framebuffer bound, so callers have to bind their
// own target again.
void SceneRenderer::EnsureShadowMap(int size) {
    if (size == shadowSize_) return;
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    shadowFbo_ = shadowTex_ = 0;
    shadowSize_ = size;
    if (size <= 0) return;
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode makes a shader lookup return whether the given depth is less than or equal
    // to the stored one, instead of the depth itself. The shader has to read it through a shadow
    // sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both switched off for this
    // framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

// Builds the sun's parallel projection. For a distance of 100 the centre lies 40 ahead of the
// camera and the square reaches 60 each way, so along the view it covers from 20 behind to 100
// ahead. `mapSize` must be above zero and `sunDir` of unit length.
glm::mat4 SceneRenderer::SunMatrix(const Camera& cam, glm::vec3 sunDir, float distance,
                                   int mapSize) const {
    // A square around the part of the view nearest the camera, looking along the sun.
    glm::vec3 centre =
        ToGlm(cam.transform().position() + cam.transform().forward() * (distance * 0.4f));
    float half = distance * 0.6f;
    // lookAt breaks down when the up vector is parallel to the view direction, so a sun that is
    // nearly overhead uses the z axis instead.
    glm::vec3 up = std::fabs(sunDir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(centre - sunDir * (kSunDepth * 0.5f), centre, up);
    // Snap the centre to whole shadow texels so the edges do not crawl as the camera moves.
    float texel = 2 * half / static_cast<float>(mapSize);
    // The world origin is used as a fixed mark, and the view is shifted by less than a texel to
    // put that mark on the grid. With half = 60 and a 2048 map a texel is 0.0586; an origin at
    // 3.10 falls to 52 texels, 3.047, so the view moves by -0.053. The texel size must not vary
    // with the camera, which is why `half` depends on distance alone.
    glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * view;
    return glm::ortho(-half, half, -half, half, 0.0f, kSunDepth) * view;
}

// Packs the instances of all batches into one buffer for this view and writes each batch's byte
// offsets, which the draws pass to BindWithInstances. It must run after merging, since merging
// changes the lists. Each view has its own store, so a camera is compared with its own last frame
// and not with another camera's.
GLuint SceneRenderer::Upload(std::vector<Batch*>& batches, bool withCasters, std::size_t view) {
    while (instances_.size() <= view) instances_.emplace_back();
    InstanceStore& store = instances_[view];
    if (!store.buffer) glGenBuffers(1, &store.buffer);
    std::vector<InstanceData>& next = instanceScratch_;
    next.clear();
    auto put = [&](const std::vector<InstanceData>& v, std::size_t& at) {
        // The offset is in bytes and is taken before appending. A first batch with 3 visible
        // instances and 2 casters gets offsets 0 and 3 × sizeof(InstanceData).
        at = next.size() * sizeof(InstanceData);
        next.insert(next.end(), v.begin(), v.end());
    };
    for (Batch* b : batches) {
        put(b->visible, b->visibleOffset);
        if (withCasters) put(b->casters, b->castersOffset);
    }
    // The buffer keeps what this camera drew last frame: when most of the scene stood
    // still, only the stretch between the first and the last changed instance is sent.
    auto differs = [](const InstanceData& a, const InstanceData& b) {
        return std::memcmp(&a, &b, sizeof(InstanceData)) != 0;
    };
    glBindBuffer(GL_ARRAY_BUFFER, store.buffer);
    // A changed count shifts the data, so the buffer is allocated afresh and filled whole. An
    // empty list still gets room for one instance, keeping the buffer valid to bind. The swap
    // makes `sent` the new record and hands its old storage back to the scratch vector for reuse.
    if (next.size() != store.sent.size() || next.empty()) {
        glBufferData(
            GL_ARRAY_BUFFER,
            static_cast<GLsizeiptr>(std::max<std::size_t>(next.size(), 1) * sizeof(InstanceData)),
            next.empty() ? nullptr : next.data(), GL_DYNAMIC_DRAW);
        store.sent.swap(next);
        return store.buffer;
    }
    // Trims equal instances from both ends. If only 3 and 6 of ten changed, first becomes 3 and
    // last 7, and four instances are sent, including the unchanged 4 and 5. If nothing changed the
    // two meet and nothing is sent.
    std::size_t first = 0, last = next.size();
    while (first < last && !differs(next[first], store.sent[first])) ++first;
    while (last > first && !differs(next[last - 1], store.sent[last - 1])) --last;
    if (first < last) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(InstanceData)),
                        static_cast<GLsizeiptr>((last - first) * sizeof(InstanceData)),
                        next.data() + first);
        // `sent` must mirror the GPU buffer exactly, or a later comparison would skip data that
        // the buffer does not hold.
        std::copy(next.begin() + static_cast<std::ptrdiff_t>(first),
                  next.begin() + static_cast<std::ptrdiff_t>(last),
                  store.sent.begin() + static_cast<std::ptrdiff_t>(first));
    }
    return store.buffer;
}

// Turns the `wanted` copies into one mesh and empties the list; true means there is something to
// draw. The two vectors are scratch space shared between bakes. The batch's instance lists come
// back empty, so the caller adds the single instance that draws the mesh.
bool SceneRenderer::Merged::Bake(std::vector<float>& vertices,
                                 std::vector<std::uint32_t>& indices) {
    batch.visible.clear();
    batch.casters.clear();
    // Forgetting the last bake forces a full rebuild when copies appear again.
    if (wanted.empty()) {
        bakedFrom.clear();
        starts.clear();
        return false;
    }
    batch.mesh = &mesh;
    auto moved = [](const Copy& a, const Copy& b) {
        return std::memcmp(&a.instance, &b.instance, sizeof(InstanceData)) != 0;
    };
    // The same meshes in the same order, none turned inside out: the triangles stand, and
    // only the vertices of copies that moved or changed colour are moved again and sent.
    bool sameShape =
        wanted.size() == bakedFrom.size() &&
        std::equal(
            wanted.begin(), wanted.end(), bakedFrom.begin(), [](const Copy& a, const Copy& b) {
                // A transform that mirrors reverses the winding of its triangles, so a copy that
                // starts or stops mirroring needs new indices, not just moved vertices.
                return a.source == b.source &&
                       GpuMesh::Mirrors(a.instance.model) == GpuMesh::Mirrors(b.instance.model);
            });
    if (sameShape) {
        // Neighbouring copies that changed go to the GPU as one stretch.
        std::size_t runStart = 0;
        vertices.clear();
        auto flush = [&] {
            mesh.UpdateVertices(runStart, vertices.data(), vertices.size());
            vertices.clear();
        };
        // Changed copies gather in `vertices` until an unchanged one ends the run. If copies 1, 2
        // and 4 of five changed, 1 and 2 go up together when 3 is reached, and 4 goes up after the
        // loop. An unchanged bake uploads nothing.
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (!moved(wanted[i], bakedFrom[i])) {
                if (!vertices.empty()) flush();
                continue;
            }
            // `starts` holds positions counted in floats, not vertices, matching the float count
            // that is passed with the run.
            if (vertices.empty()) runStart = starts[i];
            const Copy& c = wanted[i];
            std::size_t at = vertices.size();
            vertices.resize(at + c.source->vertexCount() * GpuMesh::kVertexFloats);
            GpuMesh::TransformVertices(*c.source, c.instance.model, c.instance.color,
                                       vertices.data() + at);
            bakedFrom[i] = c;
        }
        if (!vertices.empty()) flush();
        wanted.clear();
        return true;
    }
    vertices.clear();
    indices.clear();
    starts.clear();
    for (const Copy& c : wanted) {
        // Recorded before appending, so it is where this copy's first vertex begins; the partial
        // update above depends on it.
        starts.push_back(vertices.size());
        GpuMesh::AppendTransformed(*c.source, c.instance.model, c.instance.color, vertices,
                                   indices);
    }
    mesh.UploadVertices(vertices, indices);
    // The list just baked becomes the record for the next comparison, and the old record's storage
    // is reused for the next `wanted`.
    bakedFrom.swap(wanted);
    wanted.clear();
    return true;
}

// Moves plain copies out of small batches, drops batches left empty, and adds at most two baked
// ones: one for the view and one for the shadow map. They are separate because the two passes may
// want different objects and different mesh forms.
void SceneRenderer::MergeSmallBatches(std::vector<Batch*>& used, bool withCasters,
                                      std::size_t view) {
    // A mesh with only a few copies in view costs a whole draw for them (a squad mate's
    // parts, the weapon in hand, a lamp): such copies are baked into one mesh for the pass,
    // moved and tinted on the CPU. Many copies of a mesh stay one instanced draw.
    constexpr std::size_t kMergeVertices = 4096;  // per mesh, all its copies together
    auto plain = [](const InstanceData& i) {      // untextured and shadowed: what the bake keeps
        return i.material[0] == 0 && i.material[1] == 1 && i.material[2] == 0 && i.material[3] == 0;
    };
    while (merged_.size() <= view) merged_.push_back(std::make_unique<MergedView>());
    // The bakes are kept per view, so two cameras seeing different copies do not force each other
    // to rebuild every frame. Each is held by unique_ptr, so its address survives growth of the
    // vector.
    MergedView& m = *merged_[view];
    auto merge = [&](const Batch& b, std::vector<InstanceData>& list, std::vector<Copy>& into) {
        // Terrain has no source and is never baked. The limit counts the whole list, even copies
        // that will not qualify: 8 copies of a 500-vertex mesh make 4000 and may merge, 9 make
        // 4500 and stay instanced.
        if (!b.source || list.empty() || list.size() * b.source->vertexCount() > kMergeVertices)
            return;
        // Copies that are textured, scrolled or unshadowed remain in the batch, so a mesh can be
        // drawn partly from the bake and partly by instancing.
        std::erase_if(list, [&](const InstanceData& i) {
            if (!plain(i)) return false;
            into.push_back({b.source, i});
            return true;
        });
    };
    for (Batch* b : used) {
        merge(*b, b->visible, m.drawn.wanted);
        if (withCasters) merge(*b, b->casters, m.cast.wanted);
    }
    std::erase_if(used, [](const Batch* b) { return b->visible.empty() && b->casters.empty(); });
    // Baked vertices are already placed and tinted, so their instance must change nothing: unit
    // matrix, white colour, no texture, shadows received.
    InstanceData identity{};
    const glm::mat4 one(1);
    std::memcpy(identity.model, glm::value_ptr(one), sizeof identity.model);
    identity.color[0] = identity.color[1] = identity.color[2] = identity.color[3] = 1;
    identity.material[1] = 1;
    // The instance is added after Bake, because Bake clears the batch's lists.
    if (m.drawn.Bake(mergeVertices_, mergeIndices_)) {
        m.drawn.batch.visible.push_back(identity);
        used.push_back(&m.drawn.batch);
    }
    if (m.cast.Bake(mergeVertices_, mergeIndices_)) {
        m.cast.batch.casters.push_back(identity);
        used.push_back(&m.cast.batch);
    }
}

// Reorders the caller's list for this eye and sends up to eight lamps. The order uses the gap
// between the eye and the edge of the lamp's reach: a lamp 20 away with range 15 (gap 5) comes
// before one 10 away with range 2 (gap 8). The gap is negative inside the reach. The scene program
// must be in use.
void SceneRenderer::SetPointLights(std::vector<const Light*>& points, Vector3 eye) {
    // Lamps whose reach is nearest the camera first; a lamp out of reach lights nothing seen.
    auto gap = [eye](const Light* l) {
        return Vector3::Distance(l->transform().position(), eye) - l->range;
    };
    std::stable_sort(points.begin(), points.end(),
                     [&](const Light* a, const Light* b) { return gap(a) < gap(b); });
    constexpr std::size_t kMax = 8;
    // The arrays start at zero because all eight slots are uploaded, whatever the count.
    glm::vec4 posRange[kMax]{};
    glm::vec3 colour[kMax]{};
    // A lamp whose light ends far from the camera lights nothing worth a pixel's work.
    constexpr float kReach = 60;
    std::size_t n = 0;
    while (n < std::min(points.size(), kMax) && gap(points[n]) < kReach) ++n;
    // The list is sorted by gap, so the first lamp beyond the limit ends the count: those after it
    // are no nearer.
    for (std::size_t i = 0; i < n; ++i) {
        posRange[i] = glm::vec4(ToGlm(points[i]->transform().position()), points[i]->range);
        colour[i] = Rgb(points[i]->color, points[i]->intensity);
    }
    glUniform1i(scene_.Uniform("uPointCount"), static_cast<GLint>(n));
    glUniform4fv(scene_.Uniform("uPointPosRange"), kMax, glm::value_ptr(posRange[0]));
    glUniform3fv(scene_.Uniform("uPointColor"), kMax, glm::value_ptr(colour[0]));
}

// Paints the background before the scene, without testing or writing depth, so everything drawn
// later covers it. It switches the current program, so the scene's uniforms have to be set after
// this call.
void SceneRenderer::DrawSky(const glm::mat4& viewProj, glm::vec3 sunDir, glm::vec3 sunColor,
                            FrameStats& stats) {
    const RenderSettings& rs = RenderSettings::Current();
    sky_.Use();
    glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    // With fog on, the horizon takes the fog's colour, so distant fogged ground blends into the
    // sky instead of ending at a visible edge.
    glm::vec3 horizon = rs.fog ? Rgb(rs.fogColor) : glm::vec3(0.78f, 0.84f, 0.9f);
    glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
    // The zenith is a darker, bluer horizon: the default (0.78, 0.84, 0.9) becomes about (0.43,
    // 0.55, 0.77).
    glm::vec3 zenith = horizon * glm::vec3(0.55f, 0.65f, 0.85f);
    glUniform3fv(sky_.Uniform("uZenith"), 1, glm::value_ptr(zenith));
    glUniform3fv(sky_.Uniform("uSunDir"), 1, glm::value_ptr(sunDir));
    glUniform3fv(sky_.Uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform1f(sky_.Uniform("uExposure"), rs.exposure);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    // If depth writes stayed off, the scene would record no depth and the next depth clear would
    // do nothing.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Draws every camera into the framebuffer bound on entry. Counters in `stats` are added to, not
// reset, so the caller starts them afresh for each frame. A null `particles` skips the particle
// pass.
void SceneRenderer::Render(GraphicsWorld& world, int width, int height, FrameStats& stats,
                           const std::vector<ParticleVisuals::Particle>* particles) {
    ++frame_;
    const QualityProfile& q = QualityProfiles()[static_cast<std::size_t>(world.quality.level)];
    const RenderSettings& rs = world.renderSettings;
    // The caller chooses the target, so its binding is read here and restored after each detour to
    // the shadow framebuffer.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    std::vector<Camera*> cams = world.cameras();
    // Lower depths are drawn first, so later cameras land on top; a stable sort keeps equal depths
    // in the world's order from frame to frame.
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // The sun is the first enabled directional light; flashlights the strongest spots;
    // lamps the point lights, the nearest to each camera.
    const Light* sun = nullptr;
    std::vector<const Light*> spots, points;
    for (const Light* l : world.lights()) {
        if (l->type == LightType::Directional && !sun) sun = l;
        if (l->type == LightType::Spot && l->intensity > 0) spots.push_back(l);
        if (l->type == LightType::Point && l->intensity > 0 && l->range > 0) points.push_back(l);
    }
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Light* a, const Light* b) { return a->intensity > b->intensity; });
    // The spot arrays filled further down hold four entries, so a longer list would write past
    // their end.
    if (spots.size() > 4) spots.resize(4);
    // Without a sun the direction still has to be a valid unit vector, while a black colour stands
    // for its absence.
    glm::vec3 sunDir =
        sun ? glm::normalize(ToGlm(sun->transform().forward())) : glm::vec3(0, -1, 0);
    glm::vec3 sunColor = sun ? Rgb(sun->color, sun->intensity) : glm::vec3(0);
    bool shadows = q.shadowMapSize > 0 && sun && sun->shadows;
    EnsureShadowMap(shadows ? q.shadowMapSize : 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));  // making the map binds it
    // These two live outside the camera loop because cameras after the first reuse the map and
    // need its matrix.
    glm::mat4 shadowMatrix(1);
    bool shadowDrawn = false;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from the front
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glViewport(0, 0, width, height);
    // With no camera the target is still cleared, so no earlier picture is left in it.
    if (cams.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    // Every camera drawn this frame reads the one shadow map; a caster whose shadow cannot
    // reach any of their views is left out of it. What a pixel samples lies within a few
    // texels of its own place in the map, so the margin keeps every texel it reads.
    std::vector<Frustum> viewers;
    // All views are gathered before any camera is drawn, because the first one fills the shadow
    // map on behalf of the rest. Cameras with no area are skipped, just as in the main loop.
    for (Camera* cam : cams) {
        PixelViewport vp = ToPixels(cam->rect, width, height);
        if (vp.width <= 0 || vp.height <= 0) continue;
        const float aspect = static_cast<float>(vp.width) / static_cast<float>(vp.height);
        viewers.emplace_back(cam->ProjectionMatrix(aspect) * cam->ViewMatrix());
    }
    const Vector3 sunWay{sunDir.x, sunDir.y, sunDir.z};

    std::size_t drawnViews = 0;  // cameras drawn so far this frame
    for (Camera* cam : cams) {
        // The camera's part of the target; clears stay inside it.
        PixelViewport vp = ToPixels(cam->rect, width, height);
        // This also keeps the aspect ratio from dividing by zero.
        if (vp.width <= 0 || vp.height <= 0) continue;
        const float aspect = static_cast<float>(vp.width) / static_cast<float>(vp.height);
        glm::mat4 view = cam->ViewMatrix();
        glm::mat4 viewProj = cam->ProjectionMatrix(aspect) * view;
        Frustum frustum(viewProj);
        Vector3 eye = cam->transform().position();
        float objectFar = cam->farClipPlane * q.drawDistanceScale;
        // The cotangent of half the field of view turns radius ÷ distance into a share of the view
        // height. A 60° view gives 1.73.
        float sizeScale = 1.0f / std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
        transparent_.Clear();
        bool castPass = shadows && !shadowDrawn;
        glm::mat4 sunVp =
            castPass ? SunMatrix(*cam, sunDir, q.shadowDistance, q.shadowMapSize) : glm::mat4(1);
        std::unique_ptr<Frustum> sunFrustum = castPass ? std::make_unique<Frustum>(sunVp) : nullptr;
        // Filtering reads up to two texels around a pixel's place; rasterising rounds by one.
        const float shadowMargin =
            castPass ? 4 * 1.2f * q.shadowDistance / static_cast<float>(q.shadowMapSize) : 0;

        // Collect instances per mesh.
        constexpr std::size_t kPrimitiveBatches = 10;
        // A new pass number makes the batch indices kept by custom meshes stale, which is needed
        // because the next line drops those batches.
        ++pass_;
        batches_.resize(kPrimitiveBatches);
        for (std::size_t k = 0; k < kPrimitiveBatches; ++k) {
            batches_[k].mesh = &primitives_[k];
            batches_[k].source = &primitiveData_[k];
        }
        for (Batch& b : batches_) {
            b.visible.clear();
            b.casters.clear();
        }
        // Only the renderers of grid cells that either view touches are tested one by one.
        near_.clear();
        world.GatherNear(frustum, sunFrustum.get(), near_);
        // Renderers that were not gathered are counted here in one go; the loop below adds only
        // those it rejects itself.
        stats.culled += static_cast<int>(world.renderers().size() - near_.size());
        for (const MeshRenderer* r : near_) {
            const GameObject& go = r->gameObject();
            if (!(cam->cullingMask & (1u << (go.layer & 31)))) {
                ++stats.culled;
                continue;
            }
            Batch* batch = nullptr;
            Batch* shadowBatch = nullptr;
            bool terrain = r->mesh == MeshKind::HeightField;
            Vector3 centre;
            float radius = 0;
            r->WorldBoundingSphere(centre, radius);
            float dist = Vector3::Distance(centre, eye);
            // Share of the view height the object covers.
            float screenSize = cam->orthographic
                                   ? radius / std::max(cam->orthographicSize, 0.01f)
                                   : (dist > radius ? radius * sizeScale / dist : 1.0f);
            bool coarse = screenSize < q.lodScreenSize;
            if (terrain) {
                if (!r->heightField() || !r->heightField()->isValid()) continue;
                // Each tile has its own batch for view and shadow alike. Its mesh stays null until
                // the tile passes culling, so hidden tiles cost no mesh building and are passed
                // over when the used batches are listed.
                batch = shadowBatch = &batches_.emplace_back();
                batch->mesh = nullptr;  // uploaded only when something draws it
                batch->source = nullptr;
            } else if (r->mesh == MeshKind::Custom) {
                const auto& full = r->customMesh();
                if (!full || full->indices.empty()) continue;
                const auto& low = r->customLowMesh();
                // The simplest form that strays no more than the quality level allows at
                // this size on screen; the mesh's own stand-in once it is small, and in the
                // shadow map.
                const MeshLodChain* chain = lods_.Find(full, frame_);
                const std::shared_ptr<const MeshData>* drawn = &full;
                const std::shared_ptr<const MeshData>* cast = low ? &low : &full;
                if (coarse && low) {
                    drawn = &low;
                } else if (chain) {
                    // `unit` estimates the object's scale as its world radius over its mesh's own
                    // half-diagonal. A mesh of half-diagonal 2 with world radius 6 has scale 3; at
                    // 100 away in a 60° view the error scale is 3 × 1.73 ÷ 100 = 0.052. Inside the
                    // sphere, a huge value makes the slightest error count as large.
                    float unit = radius / std::max(full->bounds.extents().magnitude(), 1e-6f);
                    float errorScale = cam->orthographic
                                           ? unit / std::max(cam->orthographicSize, 0.01f)
                                           : (dist > radius ? unit * sizeScale / dist : 1e6f);
                    drawn = &chain->ViewFor(errorScale, q.lodError).mesh;
                }
                // The mesh's own low form comes first for shadows, then the chain's shadow form,
                // and the full mesh only when neither exists.
                if (chain && !low) cast = &chain->shadow.mesh;
                // Batches are made as they are met: the first pointer may not outlive the second.
                std::size_t first =
                    static_cast<std::size_t>(&CustomBatch(*drawn) - batches_.data());
                std::size_t second =
                    static_cast<std::size_t>(&CustomBatch(*cast) - batches_.data());
                batch = &batches_[first];
                shadowBatch = &batches_[second];
            } else {
                auto kind = static_cast<std::size_t>(r->mesh);
                // A box and a plane have no coarser form: one batch serves both distances.
                bool flat = r->mesh == MeshKind::Box || r->mesh == MeshKind::Plane;
                batch = &batches_[coarse && !flat ? kind + 5 : kind];
                shadowBatch =
                    &batches_[flat ? kind : kind + 5];  // soft shadows hide the coarse mesh
            }
            bool visible = frustum.Intersects(centre, radius);
            // Terrain skips the distance and size limits, since dropping a tile would leave a hole
            // in the ground; it is culled by the frustum alone.
            if (visible && !terrain) {
                if (dist - radius > objectFar)
                    visible = false;
                else if (screenSize < q.minScreenSize)
                    visible = false;
            }
            // Casting is decided apart from visibility, because an object outside the view can
            // throw its shadow into it. The sphere is widened by the margin and swept along the
            // sunlight, and one view reached is enough.
            bool caster =
                castPass && r->castShadows && sunFrustum->Intersects(centre, radius) &&
                std::any_of(viewers.begin(), viewers.end(), [&](const Frustum& f) {
                    return f.IntersectsSwept(centre, radius + shadowMargin, sunWay, kSunDepth);
                });
            if (!visible && !caster) {
                ++stats.culled;
                continue;
            }
            InstanceData inst;
            const glm::mat4& m = r->localToWorld();
            std::memcpy(inst.model, glm::value_ptr(m), sizeof inst.model);
            inst.color[0] = r->color.r;
            inst.color[1] = r->color.g;
            inst.color[2] = r->color.b;
            inst.color[3] = r->color.a;
            inst.material[0] = static_cast<float>(TextureBank::LayerOf(r->texture));
            inst.material[1] = r->receiveShadows ? 1.0f : 0.0f;
            Vector2 offset = r->GetTextureOffset("_MainTex");  // scrolling water and the like
            inst.material[2] = offset.x;
            inst.material[3] = offset.y;
            if (terrain)  // the near edge of the tile decides how fine it is drawn
                batch->mesh =
                    TerrainMesh(*r->heightField(), r->heightFieldVersion(), q.terrainStep,
                                cam->orthographic ? 0 : dist - radius, sizeScale, q.lodError);
            // See-through objects need drawing after the opaque ones, so they go to transparent_
            // with their distance and cast no shadow. Terrain counts as opaque whatever its alpha.
            bool seeThrough = r->color.a < 1 && !terrain;
            if (visible && seeThrough)
                transparent_.Add(batch->mesh, inst, dist);
            else if (visible)
                batch->visible.push_back(inst);
            if (caster && !seeThrough) shadowBatch->casters.push_back(inst);
        }
        // Pointers are taken only now that batches_ has stopped growing; taken earlier, they could
        // be left dangling when the vector moved.
        std::vector<Batch*> used;
        for (Batch& b : batches_)
            if (b.mesh && !b.mesh->empty() && (!b.visible.empty() || !b.casters.empty()))
                used.push_back(&b);
        const std::size_t viewIndex = drawnViews++;
        MergeSmallBatches(used, castPass, viewIndex);
        const GLuint instanceBuffer = Upload(used, castPass, viewIndex);

        if (castPass) {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
            glViewport(0, 0, shadowSize_, shadowSize_);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_CULL_FACE);  // thin walls and open meshes still cast
            shadow_.Use();
            glUniformMatrix4fv(shadow_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(sunVp));
            for (Batch* b : used) {
                if (b->casters.empty()) continue;
                b->mesh->BindWithInstances(instanceBuffer, b->castersOffset);
                glDrawElementsInstanced(GL_TRIANGLES, b->mesh->indexCount(), GL_UNSIGNED_INT,
                                        nullptr, static_cast<GLsizei>(b->casters.size()));
                ++stats.drawCalls;
                stats.shadowCasters += static_cast<int>(b->casters.size());
                stats.shadowTriangles += static_cast<long>(b->mesh->indexCount() / 3) *
                                         static_cast<long>(b->casters.size());
            }
            glEnable(GL_CULL_FACE);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            // Texture space: clip [-1, 1] → [0, 1].
            glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) *
                             glm::scale(glm::mat4(1), glm::vec3(0.5f));
            // The matrix is kept for the cameras that follow, and the flag stops them from drawing
            // the map again.
            shadowMatrix = bias * sunVp;
            shadowDrawn = true;
        }

        // The shadow pass changed the viewport, so it is set again. The scissor confines the
        // clears to this camera's rectangle and leaves its neighbours' pictures alone.
        glViewport(vp.x, vp.y, vp.width, vp.height);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        glEnable(GL_SCISSOR_TEST);
        // The sky paints over the old colour, so only depth is cleared for it. Clearing depth
        // alone lays this camera over the earlier picture, and clearing nothing also lets earlier
        // objects hide new ones.
        switch (cam->clearFlags) {
            case CameraClearFlags::Skybox:
                glClear(GL_DEPTH_BUFFER_BIT);
                DrawSky(viewProj, sunDir, sunColor, stats);
                break;
            case CameraClearFlags::SolidColor:
                glClearColor(cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b,
                             1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }

        // glUniform calls act on the program in use, and the shadow and sky passes have each
        // switched it, so this comes before all the settings below.
        scene_.Use();
        glUniformMatrix4fv(scene_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(scene_.Uniform("uShadowMatrix"), 1, GL_FALSE,
                           glm::value_ptr(shadowMatrix));
        glUniform3fv(scene_.Uniform("uCameraPos"), 1, glm::value_ptr(ToGlm(eye)));
        // A parallel view is a map seen from above: no air, so no fog.
        int fogMode = cam->orthographic ? 0 : FogModeCode(rs);
        glUniform4f(scene_.Uniform("uFog"), static_cast<float>(fogMode), rs.fogDensity,
                    rs.fogStartDistance, rs.fogEndDistance);
        glUniform1i(scene_.Uniform("uPixelFog"), q.pixelFog ? 1 : 0);
        glUniform3fv(scene_.Uniform("uFogColor"), 1, glm::value_ptr(Rgb(rs.fogColor)));
        glUniform3fv(scene_.Uniform("uAmbient"), 1, glm::value_ptr(Rgb(rs.ambientLight)));
        glUniform3fv(scene_.Uniform("uSunDir"), 1, glm::value_ptr(sunDir));
        glUniform3fv(scene_.Uniform("uSunColor"), 1, glm::value_ptr(sunColor));
        glUniform1i(scene_.Uniform("uShadowMode"), shadowDrawn ? (q.softShadows ? 2 : 1) : 0);
        glUniform1f(scene_.Uniform("uShadowTexel"),
                    shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
        glm::vec4 posRange[4], dirCos[4];
        glm::vec3 spotColor[4];
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const Light& l = *spots[i];
            posRange[i] = glm::vec4(ToGlm(l.transform().position()), std::max(l.range, 0.01f));
            // The fourth component is the cosine of half the cone angle, 0.866 for a 60° cone, so
            // a shader can compare it with a dot product without computing an angle.
            dirCos[i] = glm::vec4(glm::normalize(ToGlm(l.transform().forward())),
                                  std::cos(l.spotAngle * 0.5f * Mathf::Deg2Rad));
            spotColor[i] = Rgb(l.color, l.intensity);
        }
        glUniform1i(scene_.Uniform("uSpotCount"), static_cast<GLint>(spots.size()));
        SetPointLights(points, eye);
        glUniform1f(scene_.Uniform("uExposure"), rs.exposure);
        // Layer numbers on instances count from 1, with 0 meaning untextured; subtracting 1 gives
        // the index in the texture array itself.
        glUniform4f(scene_.Uniform("uTerrainLayers"),
                    static_cast<float>(TextureBank::LayerOf("snow") - 1),
                    static_cast<float>(TextureBank::LayerOf("rock") - 1),
                    static_cast<float>(TextureBank::LayerOf("ice") - 1),
                    static_cast<float>(TextureBank::LayerOf("detail") - 1));
        glUniform4fv(scene_.Uniform("uSpotPosRange"), 4, glm::value_ptr(posRange[0]));
        glUniform4fv(scene_.Uniform("uSpotDirCos"), 4, glm::value_ptr(dirCos[0]));
        glUniform3fv(scene_.Uniform("uSpotColor"), 4, glm::value_ptr(spotColor[0]));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, textures_.texture());
        glUniform1i(scene_.Uniform("uTextures"), 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glUniform1i(scene_.Uniform("uShadowMap"), 1);
        // Unit 0 is made active again so that later texture binds do not replace the shadow map on
        // unit 1.
        glActiveTexture(GL_TEXTURE0);
        // Batches that hold only casters are skipped here; they were needed for the shadow map
        // alone.
        for (Batch* b : used) {
            if (b->visible.empty()) continue;
            b->mesh->BindWithInstances(instanceBuffer, b->visibleOffset);
            glDrawElementsInstanced(GL_TRIANGLES, b->mesh->indexCount(), GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b->visible.size()));
            ++stats.drawCalls;
            stats.instances += static_cast<int>(b->visible.size());
            stats.triangles +=
                static_cast<long>(b->mesh->indexCount() / 3) * static_cast<long>(b->visible.size());
        }
        // Blended objects come after all opaque batches, so they mix with finished colours behind
        // them and are hidden by nearer solid ones.
        stats.instances += static_cast<int>(transparent_.size());
        stats.triangles += transparent_.triangles();
        stats.drawCalls += transparent_.Draw();
        if (particles) {
            // The first two columns of the inverse view matrix are the camera's right and up axes
            // in world space, which let the particles face the camera.
            glm::mat4 toWorld = glm::inverse(view);
            stats.drawCalls += particlePass_.Draw(*particles, cam->cullingMask, viewProj,
                                                  glm::vec3(toWorld[0]), glm::vec3(toWorld[1]));
        }
        // A scissor box left on would also cut off clears made later for the whole target.
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(0, 0, width, height);
    glBindVertexArray(0);
    // Forget terrain meshes nothing drew for a few seconds.
    std::erase_if(terrain_, [this](const auto& e) { return frame_ - e.second.lastUsed > 300; });
    // About five seconds at 60 frames a second. Erasing waits until every camera is done, because
    // batches point into these entries during a pass.
    std::erase_if(terrainErrors_,
                  [this](const auto& e) { return frame_ - e.second.lastUsed > 300; });
    // Dropping an entry also releases its hold on the mesh data; a mesh that is drawn again later
    // is uploaded anew.
    std::erase_if(custom_, [this](const auto& e) { return frame_ - e.second.lastUsed > 300; });
    lods_.Forget(frame_ - 300);
}

}  // namespace drav::render
