// Capsules on terrain take their contacts from our own pass over the cells under them; these
// cases hold it to what Bullet's general convex-against-triangles pass finds for the same pose.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/physics/bullet_scene.h"
#include "platform/physics/terrain_shape.h"

namespace zf::test {
namespace {

constexpr int kSamples = 9;

// Rolling samples from 0 to 8 m over a grid of 4 m cells, corner at the world origin.
std::vector<float> hills() {
    std::vector<float> h(kSamples * kSamples);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            h[z * kSamples + x] = 4.0f + 3.0f * std::sin(0.9f * x) * std::cos(0.7f * z) + 0.5f * ((x * 5 + z * 3) % 4);
    return h;
}

// The deepest contact one pass leaves between the capsule and the ground.
struct Deepest {
    int points = 0;
    float distance = 0;
    btVector3 normal{0, 0, 0};
};

// One capsule over one terrain in a world of its own: ours (BulletScene, with our pass) or plain
// Bullet with its defaults.
class Ground {
public:
    Ground(bool ours, const std::vector<float>& heights, btCapsuleShape& capsule) {
        if (ours) {
            scene_ = std::make_unique<BulletScene>();
        } else {
            config_ = std::make_unique<btDefaultCollisionConfiguration>();
            dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
            broadphase_ = std::make_unique<btDbvtBroadphase>();
            world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get());
        }
        if (ours) {
            shape_ = std::make_unique<TerrainShape>(kSamples, heights.data(), 0.0f, 8.0f);
        } else {
            shape_ = std::make_unique<btHeightfieldTerrainShape>(kSamples, kSamples, heights.data(), 0.0f, 8.0f, 1, false);
        }
        shape_->setLocalScaling(btVector3(4, 1, 4));
        terrain_.setCollisionShape(shape_.get());
        // Bullet centres the grid: corner at the origin, the middle of the height range at 4.
        terrain_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(16, 4, 16)));
        body_.setCollisionShape(&capsule);
        if (scene_) {
            scene_->add(terrain_, CollisionClass::Static);
            scene_->add(body_, CollisionClass::Dynamic);
        } else {
            terrain_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world_->addCollisionObject(&terrain_);
            world_->addCollisionObject(&body_);
        }
    }
    ~Ground() {
        collisionWorld().removeCollisionObject(&body_);
        collisionWorld().removeCollisionObject(&terrain_);
    }

    Deepest touch(const btTransform& pose) {
        body_.setWorldTransform(pose);
        collisionWorld().updateAabbs();
        collisionWorld().performDiscreteCollisionDetection();
        Deepest out;
        btDispatcher& d = *collisionWorld().getDispatcher();
        for (int i = 0; i < d.getNumManifolds(); ++i) {
            btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                if (out.points++ == 0 || pt.getDistance() < out.distance) {
                    out.distance = pt.getDistance();
                    // Always the push on the capsule.
                    out.normal = m->getBody0() == &body_ ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
                }
            }
        }
        return out;
    }

    const TerrainShape& shape() const { return static_cast<const TerrainShape&>(*shape_); }

    // The first hit of the capsule swept from `from` to `to` (fraction 1 when none), and the
    // deepest overlap of the capsule placed at `from`, as the capsule mover asks them.
    struct Found {
        float fraction;  // 1 when nothing is hit
        btVector3 normal;
        float depth;  // of the deepest overlap at the start, 0 for none
    };
    Found sweepAndOverlap(btCapsuleShape& capsule, const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestConvexResultCallback sweep(from, to);
        collisionWorld().convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                         btTransform(btQuaternion::getIdentity(), to), sweep);
        struct Deepest : btCollisionWorld::ContactResultCallback {
            float depth = 0;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                depth = std::min(depth, cp.getDistance());
                return 0;
            }
        } overlap;
        body_.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
        collisionWorld().contactTest(&body_, overlap);
        return {sweep.hasHit() ? sweep.m_closestHitFraction : 1.0f, sweep.m_hitNormalWorld, overlap.depth};
    }

private:
    btCollisionWorld& collisionWorld() { return scene_ ? scene_->world() : *world_; }

    std::unique_ptr<BulletScene> scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unique_ptr<btHeightfieldTerrainShape> shape_;
    btCollisionObject terrain_;
    btCollisionObject body_;
};

float groundAt(const std::vector<float>& h, float x, float z) {
    // The triangle under (x, z), split along the diagonal from (x+1, z) to (x, z+1).
    const float gx = x / 4.0f, gz = z / 4.0f;
    const int x0 = static_cast<int>(gx), z0 = static_cast<int>(gz);
    const float fx = gx - x0, fz = gz - z0;
    auto s = [&](int i, int j) { return h[j * kSamples + i]; };
    return fx + fz <= 1 ? s(x0, z0) + fx * (s(x0 + 1, z0) - s(x0, z0)) + fz * (s(x0, z0 + 1) - s(x0, z0))
                        : s(x0 + 1, z0 + 1) + (1 - fx) * (s(x0, z0 + 1) - s(x0 + 1, z0 + 1)) +
                              (1 - fz) * (s(x0 + 1, z0) - s(x0 + 1, z0 + 1));
}

struct Pose {
    std::string name;
    float x, z;
    float lift;  // centre above the ground under it
    btQuaternion turn;
    int points;  // -1: any number above zero
};

TEST(CapsuleOnTerrain, ContactsMatchBulletsOwnPass) {
    const std::vector<float> h = hills();
    btCapsuleShape capsule(0.35f, 1.1f);
    Ground ours(true, h, capsule), plain(false, h, capsule);
    const btQuaternion upright = btQuaternion::getIdentity();
    const std::vector<Pose> poses = {
        {"standing in a face, a little sunk", 5.0f, 5.5f, 0.89f, upright, -1},
        {"standing on a cell's diagonal", 6.0f, 6.0f, 0.88f, upright, -1},
        {"over a grid point", 12.0f, 8.0f, 0.85f, upright, -1},
        {"leaning 40 degrees", 9.3f, 13.1f, 0.75f, btQuaternion(btVector3(1, 0, 1).normalized(), 0.7f), -1},
        {"lying on its side", 21.7f, 17.2f, 0.33f, btQuaternion(btVector3(0, 0, 1), 1.5708f), -1},
        {"half under the ground", 26.5f, 10.5f, 0.2f, upright, -1},
        {"just in the air", 14.5f, 22.5f, 1.2f, upright, 0},
        {"off the grid", -5.0f, 10.0f, 0.9f, upright, 0},
    };
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.name);
        const float ground = p.x >= 0 ? groundAt(h, p.x, p.z) : 0.0f;
        const btTransform pose(p.turn, btVector3(p.x, ground + p.lift, p.z));
        const Deepest a = ours.touch(pose), b = plain.touch(pose);
        if (p.points == 0) {
            EXPECT_EQ(a.points, 0);
            EXPECT_EQ(b.points, 0);
            continue;
        }
        ASSERT_GT(b.points, 0) << "the case must touch";
        ASSERT_GT(a.points, 0);
        EXPECT_NEAR(a.distance, b.distance, 2e-3f);
        EXPECT_GT(a.normal.dot(b.normal), 0.999f) << a.normal.x() << " " << a.normal.y() << " " << a.normal.z();
    }
}

// Capsule sweeps and overlap tests are answered from the cells under them (Bullet's own walk
// takes a cell more on every side and casts a triangle shape against each): the same first hit,
// to a millimetre along the sweep, with the same normal, and the same deepest overlap.
TEST(CapsuleOnTerrain, SweepsAndOverlapsFindWhatBulletsOwnWalkFinds) {
    const std::vector<float> h = hills();
    btCapsuleShape capsule(0.35f, 1.1f);
    Ground ours(true, h, capsule), plain(false, h, capsule);
    struct Sweep {
        const char* name;
        float x, z, lift;  // start: centre above the ground under it
        btVector3 move;
        bool hits;
        bool sunk;
    };
    const std::vector<Sweep> sweeps = {
        {"falling onto a face", 5.0f, 5.5f, 3.0f, {0, -4, 0}, true, false},
        {"stepping down across a cell corner", 12.05f, 7.95f, 1.1f, {0.1f, -0.5f, 0.1f}, true, false},
        {"walking into a slope", 9.3f, 13.1f, 0.95f, {2.5f, 0, 1.0f}, true, false},
        {"long run across several cells", 2.0f, 30.0f, 1.5f, {25.0f, -1.0f, -20.0f}, true, false},
        {"standing sunk, moving out", 26.5f, 10.5f, 0.7f, {0, 0.5f, 0}, false, true},
        {"high above everything", 14.5f, 22.5f, 12.0f, {3, 0, 3}, false, false},
    };
    for (const Sweep& s : sweeps) {
        SCOPED_TRACE(s.name);
        const btVector3 from(s.x, groundAt(h, s.x, s.z) + s.lift, s.z);
        const auto a = ours.sweepAndOverlap(capsule, from, from + s.move);
        const auto b = plain.sweepAndOverlap(capsule, from, from + s.move);
        EXPECT_NEAR(a.fraction, b.fraction, 1e-3f / s.move.length());
        if (b.fraction < 1.0f) {
            EXPECT_GT(a.normal.dot(b.normal), 0.999f);
        }
        EXPECT_NEAR(a.depth, b.depth, 1e-3f);
        EXPECT_EQ(b.fraction < 1.0f, s.hits) << "the case must be what it says";
        EXPECT_EQ(b.depth < 0.0f, s.sunk) << "the case must be what it says";
    }
}

TEST(CapsuleOnTerrain, OurGridIsBulletsGrid) {
    const std::vector<float> h = hills();
    btCapsuleShape capsule(0.35f, 1.1f);
    Ground ours(true, h, capsule);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) {
            btVector3 bullet;
            ours.shape().getVertex(x, z, bullet);
            const btVector3 mine = ours.shape().vertex(x, z);
            EXPECT_EQ(mine.x(), bullet.x());
            EXPECT_EQ(mine.y(), bullet.y());
            EXPECT_EQ(mine.z(), bullet.z());
        }
}

}  // namespace
}  // namespace zf::test
