#pragma once
// A loaded scene: it owns its GameObjects. Besides the active scene there is one persistent
// scene holding what was marked to survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Object;

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  bool persistent = false;
  std::string file;  // content file it was loaded from

  const std::vector<GameObject*>& rootObjects() const {
    Compact();
    return roots_;
  }
  // Every object of the scene in creation order (children included).
  const std::vector<std::unique_ptr<GameObject>>& objects() const {
    Compact();
    return objects_;
  }
  bool isLoaded() const { return true; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  // An object leaves the lists through the place it keeps of itself in them (checked; looked for
  // when it has moved), leaving a hole that Compact closes before the lists are read again: taking
  // n objects out costs about n, not n times the scene.
  void AddObject(GameObject* go);  // takes ownership
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  void FreeObject(GameObject* go);  // deletes it
  void Compact() const;
  mutable std::vector<std::unique_ptr<GameObject>> objects_;
  mutable std::vector<GameObject*> roots_;
  mutable bool holes_ = false;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  // Loads a scene of the build list by name or number at the end of the frame, replacing the
  // active scene (the persistent scene stays). Unknown scenes are logged and ignored.
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();

  using LoadedFn = std::function<void(Scene&, LoadSceneMode)>;
  // Called after every later scene load, once the scene's objects are awake. With an owner, the
  // subscription ends by itself when the owner is destroyed.
  static int AddSceneLoaded(LoadedFn fn, Object* owner = nullptr);
  static void RemoveSceneLoaded(int id);
};

}  // namespace engine
