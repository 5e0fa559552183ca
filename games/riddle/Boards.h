#pragma once
// Small game boards a level can carry: tic-tac-toe against the computer (two fingers can place
// two marks at once), a whack-a-mole whose trick is to bring the mole to the hammer, a rabbit
// platform run on arrow objects, a two-finger wire connection, a peg-jump board and a sliding
// picture. Each reads the controller's picked object and the pointer like the level scripts.
#include <array>
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

class Tictactoe : public engine::Component {
 public:
  std::array<std::array<engine::Ref<engine::SpriteRenderer>, 3>, 3> _arrSpriteRenderer;
  std::array<std::array<std::string, 3>, 3> _nameDraws;
  std::array<std::array<std::string, 3>, 3> _cloneNameDraws;
  engine::Sprite _spO;
  engine::Sprite _spX;
  engine::Ref<engine::LineRenderer> _lineRenderer;
  bool _isSpawn = false;
  bool _ischeck = false;
  std::vector<engine::Ref<engine::GameObject>> GroupSameTimeClick;  // two pairs: 0-1 and 2-3
  engine::Ref<engine::GameObject> Ttt_O;
  engine::Ref<engine::GameObject> Ttt_X;
  engine::Ref<engine::RectTransform> _rt_You;
  engine::Ref<engine::RectTransform> _rt_Zoe;

  void Start() override;
  void Update() override;
  void ResetBoard();
  // The computer's move: an X in the first empty cell in reading order; false on a full board.
  bool ComputerMove();
  // Tests columns and rows (XXX before OOO, column before row, index 0 first); shows the first
  // line found and gives its verdict.
  void CheckLines();

  static void Reflect(engine::Reflector<Tictactoe>& r) {
    r.Field("_spO", &Tictactoe::_spO);
    r.Field("_spX", &Tictactoe::_spX);
    r.Field("_lineRenderer", &Tictactoe::_lineRenderer);
    r.Field("GroupSameTimeClick", &Tictactoe::GroupSameTimeClick);
    r.Field("Ttt_O", &Tictactoe::Ttt_O);
    r.Field("Ttt_X", &Tictactoe::Ttt_X);
    r.Field("_rt_You", &Tictactoe::_rt_You);
    r.Field("_rt_Zoe", &Tictactoe::_rt_Zoe);
    r.Method("ResetBoard", &Tictactoe::ResetBoard);
  }

 private:
  bool ok_ = false;  // the board has its nine cells and two pairs
  void Put(int r, int c, const std::string& mark);
  void ShowLine(int r0, int c0, int r1, int c1, bool o);
  engine::Vector2 Cell(int r, int c) const;
  // The cell (3r + c) a pair object lies on, or -1.
  int CellAt(engine::Vector2 p) const;
  std::array<int, 4> pairCells_{-1, -1, -1, -1};
};

class WhackAMole : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> _arrHole;
  engine::Ref<engine::GameObject> _mole;
  engine::Ref<engine::GameObject> _hammer;
  bool _checkDone = false;
  int rd = 0;
  int tempRd = 0;
  engine::Ref<engine::SpriteRenderer> moleSprite;

  void Start() override;
  void Update() override;
  void Jump();

  static void Reflect(engine::Reflector<WhackAMole>& r) {
    r.Field("_arrHole", &WhackAMole::_arrHole);
    r.Field("_mole", &WhackAMole::_mole);
    r.Field("_hammer", &WhackAMole::_hammer);
  }

 private:
  bool ok_ = false;
};

class RabbitGame : public engine::Component {
 public:
  enum class Rabbit_State { Idle = 0, ToLeft = 1, ToRight = 2, Jump = 3 };
  engine::Ref<engine::GameObject> _rabbit;
  engine::Ref<engine::GameObject> _carrot;
  Rabbit_State _State = Rabbit_State::Idle;
  engine::Vector2 _tempPosRabbit;
  engine::Ref<engine::Rigidbody2D> _rbRabbit;
  bool _isCanDragQuestion = false;
  engine::Ref<engine::GameObject> _ObjectColider;
  bool _checkDone = false;
  bool _canJump = true;

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void BackToStart();

  static void Reflect(engine::Reflector<RabbitGame>& r) {
    r.Field("_rabbit", &RabbitGame::_rabbit);
    r.Field("_carrot", &RabbitGame::_carrot);
    r.Field("_isCanDragQuestion", &RabbitGame::_isCanDragQuestion);
    r.Field("_ObjectColider", &RabbitGame::_ObjectColider);
    r.Method("BackToStart", &RabbitGame::BackToStart);
  }
};

class WireConnection : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _firstWire;
  engine::Ref<engine::GameObject> _secondWire;
  engine::Vector2 _posFirst;
  engine::Vector2 _posSecond;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<WireConnection>& r) {
    r.Field("_firstWire", &WireConnection::_firstWire);
    r.Field("_secondWire", &WireConnection::_secondWire);
  }
};

// The peg board: jump a peg over its neighbour into an empty hole; one peg left wins.
class Test : public engine::Component {
 public:
  engine::Prefab _objectDone;  // peg
  engine::Prefab _base;        // hole
  std::vector<std::vector<engine::Ref<engine::GameObject>>> _arrObject;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> _arrBase;
  int _maxValue = 4;
  float _startPosX = -2;
  float _startPosY = -4;
  float _tempPosStartY = 0;
  engine::Vector2 _temPosArrElement{-1, -1};
  engine::Vector2 _tempPos;

  void Start() override;
  void Update() override;
  void ResetBoard();
  int PegsLeft() const;
  bool AnyJump() const;

  static void Reflect(engine::Reflector<Test>& r) {
    r.Field("_objectDone", &Test::_objectDone);
    r.Field("_base", &Test::_base);
    r.Field("_maxValue", &Test::_maxValue);
    r.Field("_startPosX", &Test::_startPosX);
    r.Field("_startPosY", &Test::_startPosY);
    r.Method("ResetBoard", &Test::ResetBoard);
  }

 private:
  bool Shown(int i, int j) const;
  bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < _maxValue - 1 && j < _maxValue; }
  bool judged_ = false;
};

// The sliding picture: tiles slide into the empty slot next to them; the picture put back wins.
class AutoSpriteSlicer : public engine::Component {
 public:
  std::vector<engine::Sprite> _arrSprite;
  int _maxValue = 3;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> _arrPicture;
  engine::Prefab _Sprite;
  float _valueX = 0;
  float _valueY = 0;
  engine::Ref<engine::GameObject> _curentObject;
  engine::Vector2 _PosObjectNull;
  engine::Vector2 _tempPos;
  std::vector<std::vector<engine::Vector2>> _arrPosBase;
  bool _checkDone = false;
  std::vector<int> _tempRd;
  std::vector<engine::Vector2> _arrPos;
  int d = 0;
  int shuffleMoves = 40;  // legal moves of the empty slot that mix the picture

  void Start() override;
  void Update() override;
  bool Solved() const;
  // The arrangement as the player sees it: for each home in reading order, the index of the
  // tile standing there (-1 for the empty slot).
  std::vector<int> Arrangement() const;

  static void Reflect(engine::Reflector<AutoSpriteSlicer>& r) {
    r.Field("_arrSprite", &AutoSpriteSlicer::_arrSprite);
    r.Field("_maxValue", &AutoSpriteSlicer::_maxValue);
    r.Field("_Sprite", &AutoSpriteSlicer::_Sprite);
    r.Field("shuffleMoves", &AutoSpriteSlicer::shuffleMoves);
  }

 private:
  void Shuffle();
  engine::Ref<engine::GameObject> hidden_;
  bool ok_ = false;
};

GB_ENUM(RabbitGame::Rabbit_State, {"Idle", RabbitGame::Rabbit_State::Idle}, {"ToLeft", RabbitGame::Rabbit_State::ToLeft},
        {"ToRight", RabbitGame::Rabbit_State::ToRight}, {"Jump", RabbitGame::Rabbit_State::Jump})
