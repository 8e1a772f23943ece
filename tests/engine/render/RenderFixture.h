/*
 * Adds helpers that put cameras and boxes into the test world as ordinary game objects. MakeBox
 * gives its box a material of its own through MakeMaterial, so a test can change one box without
 * affecting another.
 */
#pragma once
// A world with cameras and coloured shapes for the rendering tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "tests/engine/core/MathExpect.h"
#include "tests/support/TestWorld.h"

namespace engine {

class RenderFixture : public testing_support::TestWorld {
protected:
    Camera* MakeCamera(Vector3 position, Vector3 euler = Vector3::zero(), std::string name = "Camera") {
        auto* go = GameObject::Create(std::move(name));
        go->transform()->SetPositionAndRotation(position, Quaternion::Euler(euler));
        return go->AddComponent<Camera>();
    }

    // The fixture keeps ownership; the returned pointer is valid until TearDown.
    Material* MakeMaterial(Color color) {
        materials_.push_back(std::make_unique<Material>());
        materials_.back()->SetColor(color);
        return materials_.back().get();
    }

    MeshRenderer* MakeBox(Vector3 position, Color color, Vector3 size = Vector3::one(), std::string name = "Box") {
        auto* go = GameObject::Create(std::move(name));
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->SetMesh(Mesh::Box(size));
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(MakeMaterial(color));
        return renderer;
    }

    // The world goes first, because its renderers refer to the materials by plain pointer and must
    // be gone before these are freed.
    void TearDown() override {
        TestWorld::TearDown();
        materials_.clear();
    }

private:
    // Held by unique_ptr so that a material keeps its address when the vector grows.
    std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace engine
