/*
 * Six small boards for riddle levels, polled from Update through the Held, Pressed and Released
 * tests and answered through Verdict. Four of them check their content in Start and stay idle
 * after Refuse when it falls short. Cells and slots are compared by world position, with 0.5 units
 * as the usual reach, while arrays and flags hold the logical state. A lost board is set up again
 * by Invoke, which takes its method by name, so those strings must match. Latches such as
 * _ischeck, _checkDone and judged_ keep a verdict from being repeated.
 */
#include "games/riddle/Boards.h"

#include <cmath>
#include <sstream>

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "games/riddle/ScriptSupport.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace Riddle;

namespace {
float Dt() { return engine::Time::deltaTime(); }
// A board without the content it needs does nothing: a content error says what is missing.
void Refuse(engine::Component* board, const std::string& why) {
  engine::Engine::Current().ReportContentError("\"" + board->gameObject()->name + "\": " + why);
}
// Two empty sprites count as equal, one empty does not. Comparing keys lets separate handles to
// the same sprite match.
bool SameSprite(const engine::Sprite& a, const engine::Sprite& b) {
  if (!a || !b) return !a && !b;
  return a == b || a.data()->key == b.data()->key;
}
int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

// =============================================================================================
// Tic-tac-toe.

Vector2 Tictactoe::Cell(int r, int c) const { return Pos(_arrSpriteRenderer[r][c].get()); }

// Packs the cell as 3 * row + column, so row 1, column 2 is 5; Update unpacks it with / 3 and % 3.
// -1 means no cell within 0.5.
int Tictactoe::CellAt(Vector2 p) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (Vector2::Distance(Cell(r, c), p) < 0.5f) return 3 * r + c;
  return -1;
}

void Tictactoe::Start() {
  _ischeck = false;
  if (transform()->childCount() < 9 || GroupSameTimeClick.size() < 4) {
    Refuse(this, "Tictactoe needs nine cells and two pairs of objects on cells");
    return;
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      auto* sr = transform()->GetChild(3 * r + c)->gameObject()->GetComponent<engine::SpriteRenderer>();
      if (!sr) {
        Refuse(this, "Tictactoe: cell " + std::to_string(3 * r + c) + " has no sprite renderer");
        return;
      }
      _arrSpriteRenderer[r][c] = sr;
      // The board is read off the scene: a disabled renderer is an empty cell, and a shown sprite
      // that is not _spO counts as X.
      _nameDraws[r][c] = !sr->enabled() ? "" : SameSprite(sr->sprite, _spO) ? "O" : "X";
    }
  // Must follow the loop above, since CellAt measures against the stored renderers. Entries 0 and
  // 1 form one pair, 2 and 3 the other; a -1 makes Update skip that pair.
  for (int i = 0; i < 4; ++i) pairCells_[i] = GroupSameTimeClick[i] ? CellAt(Pos(GroupSameTimeClick[i].get())) : -1;
  _cloneNameDraws = _nameDraws;
  if (_lineRenderer) _lineRenderer->SetEnabled(false);
  auto legend = [](engine::GameObject* mark, engine::RectTransform* label) {
    if (!mark || !label) return;
    label->SyncLayout();  // the level's canvas may not have been laid out yet
    Vector3 p = label->position();
    Vector2 w = GameControllers::ScreenToWorld({p.x + 150, p.y});
    mark->transform()->SetPosition(Vector3(w.x, w.y, 0));
  };
  legend(Ttt_O.get(), _rt_You.get());
  legend(Ttt_X.get(), _rt_Zoe.get());
  ok_ = true;
}

// Keeps the logical mark and the picture in step. An empty mark hides the renderer and leaves its
// sprite alone.
void Tictactoe::Put(int r, int c, const std::string& mark) {
  _nameDraws[r][c] = mark;
  engine::SpriteRenderer* sr = _arrSpriteRenderer[r][c].get();
  if (!sr) return;
  sr->SetEnabled(!mark.empty());
  if (!mark.empty()) sr->sprite = mark == "O" ? _spO : _spX;
}

// Takes the first empty cell in reading order, so the reply is predictable; false means the board
// is full.
bool Tictactoe::ComputerMove() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (_nameDraws[r][c].empty()) {
        Put(r, c, "X");
        return true;
      }
  return false;
}

void Tictactoe::ShowLine(int r0, int c0, int r1, int c1, bool o) {
  // Freezes Update. After an O line it stays set; after an X line ResetBoard clears it half a
  // second later.
  _ischeck = true;
  if (_lineRenderer) {
    Vector2 a = Cell(r0, c0), b = Cell(r1, c1);
    _lineRenderer->useWorldSpace = true;
    _lineRenderer->SetPositions({Vector3(a.x, a.y, 0), Vector3(b.x, b.y, 0)});
    _lineRenderer->SetColor(o ? engine::Color(0.21176471f, 0.8784314f, 1, 1) : engine::Color(1, 0, 0, 1));
    _lineRenderer->SetEnabled(true);
  }
  if (o) {
    Verdict(true, Cell(r0, c0));
  } else {
    Verdict(false, Cell(r0, c0));
    Invoke("ResetBoard", 0.5f);
  }
}

void Tictactoe::CheckLines() {
  for (int i = 0; i < 3; ++i) {
    // Empty cells add nothing to the string, so an unfinished line is shorter than three letters
    // and can't match.
    std::string col, row;
    for (int k = 0; k < 3; ++k) {
      col += _nameDraws[k][i];
      row += _nameDraws[i][k];
    }
    if (col == "XXX") return ShowLine(0, i, 2, i, false);
    if (col == "OOO") return ShowLine(0, i, 2, i, true);
    if (row == "XXX") return ShowLine(i, 0, i, 2, false);
    if (row == "OOO") return ShowLine(i, 0, i, 2, true);
  }
}

void Tictactoe::ResetBoard() {
  // Restores the marks copied in Start, including those the level began with.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) Put(r, c, _cloneNameDraws[r][c]);
  if (_lineRenderer) _lineRenderer->SetEnabled(false);
  _isSpawn = false;
  _ischeck = false;
}

void Tictactoe::Update() {
  if (!ok_ || LevelOver() || _ischeck) return;
  if (Held() && Input::touchCount() == 2) {
    Vector2 t0 = GameControllers::ScreenToWorld(Input::GetTouch(0).position), t1 = GameControllers::ScreenToWorld(Input::GetTouch(1).position);
    for (int p = 0; p < 2 && !_ischeck; ++p) {
      int a = pairCells_[2 * p], b = pairCells_[2 * p + 1];
      if (a < 0 || b < 0) continue;
      Vector2 ca = Cell(a / 3, a % 3), cb = Cell(b / 3, b % 3);
      bool on = (Vector2::Distance(t0, ca) < 0.5f && Vector2::Distance(t1, cb) < 0.5f) ||
                (Vector2::Distance(t0, cb) < 0.5f && Vector2::Distance(t1, ca) < 0.5f);
      if (!on) continue;
      bool placed = false;
      // An occupied cell is left alone, so a pair with one free cell gains a single O.
      for (int cell : {a, b})
        if (_nameDraws[cell / 3][cell % 3].empty()) {
          Put(cell / 3, cell % 3, "O");
          placed = true;
        }
      if (placed) _isSpawn = true;  // the computer answers once the fingers lift
      CheckLines();
    }
    return;
  }
  if (!Released()) return;
  Vector2 w = GameControllers::PointerWorld();
  // _isSpawn is already set after a two-finger move, which keeps the lift of the fingers from
  // placing another O.
  for (int r = 0; r < 3 && !_isSpawn; ++r)
    for (int c = 0; c < 3 && !_isSpawn; ++c)
      if (_nameDraws[r][c].empty() && Vector2::Distance(Cell(r, c), w) < 0.5f) {
        Put(r, c, "O");
        _isSpawn = true;
      }
  if (!_isSpawn) return;
  // Cleared before the reply, so one turn gets one X.
  _isSpawn = false;
  ComputerMove();
  CheckLines();
}

// =============================================================================================
// Whack-a-mole.

void WhackAMole::Start() {
  // With one hole the mole could never move to another one.
  if (_arrHole.size() < 2 || !_mole) {
    Refuse(this, "WhackAMole needs a mole and at least two holes, has " + std::to_string(_arrHole.size()));
    return;
  }
  moleSprite = _mole->GetComponent<engine::SpriteRenderer>();
  rd = engine::Random::Range(0, (int)_arrHole.size());
  tempRd = rd;
  SetPos(_mole.get(), Pos(_arrHole[rd].get()));
  ok_ = true;
}

void WhackAMole::Jump() {
  int n = (int)_arrHole.size();
  // Draws until the hole differs from the current one, which can end only because Start insists on
  // two holes.
  int next = rd;
  while (next == rd) next = engine::Random::Range(0, n);
  tempRd = rd;
  rd = next;
  SetPos(_mole.get(), Pos(_arrHole[rd].get()));
}

void WhackAMole::Update() {
  if (!ok_ || LevelOver() || _checkDone) return;
  float speed = GC()->GetSpeedMouseDrag();
  engine::GameObject* picked = Picked();
  if (picked && SameName(picked, _mole.get())) {
    // Raises the mole's sorting order once per drag: 3 becomes 8, which fails the <= 4 test on
    // later frames, and the release takes it back to 3.
    if (Held() && speed > 0.1f && moleSprite && moleSprite->sortingOrder <= 4) moleSprite->sortingOrder += 5;
    if (Released()) {
      if (moleSprite && moleSprite->sortingOrder > 5) moleSprite->sortingOrder -= 5;
      if (_hammer && Dist(_mole.get(), _hammer.get()) < 0.5f) {
        _checkDone = true;
        Verdict(true, Pos(_hammer.get()));
        return;
      }
      // Let go away from the hammer, the mole escapes to another hole; the win above returns
      // before this.
      Jump();
    }
  } else if (picked && Released()) {
    Jump();
  }
  Vector2 hole = Pos(_arrHole[rd].get());
  GlideToward(_mole.get(), {hole.x, hole.y + 0.8f}, 0.1f);
}

// =============================================================================================
// The rabbit run.

void RabbitGame::Start() {
  _canJump = true;
  _State = Rabbit_State::Idle;
  if (!_rabbit) _rabbit = gameObject();
  _tempPosRabbit = Pos(_rabbit.get());
  _rbRabbit = _rabbit->GetComponent<engine::Rigidbody2D>();
  if (_isCanDragQuestion)
    if (auto* ui = UI()) ui->CanDrag_TxtQuestion(true);
}

// Landing on anything allows the next jump, which uses up _canJump.
void RabbitGame::OnCollisionEnter2D(const engine::Collision2D&) { _canJump = true; }

void RabbitGame::BackToStart() {
  SetPos(_rabbit.get(), _tempPosRabbit);
  _rabbit->transform()->localRotation = engine::Quaternion::identity();
  // Without this the speed of the fall would carry over to the start position.
  if (_rbRabbit) _rbRabbit->SetVelocity({});
  _checkDone = false;
}

void RabbitGame::Update() {
  if (LevelOver() || !_rabbit) return;
  if (_isCanDragQuestion && _ObjectColider)
    if (auto* ui = UI()) SetPos(_ObjectColider.get(), ui->QuestionWorldPoint());
  engine::Transform* t = _rabbit->transform();
  switch (_State) {
    case Rabbit_State::ToRight:
      t->localRotation = engine::Quaternion::identity();
      // Translate works along the rabbit's own axes, at one unit a second, so the same call serves
      // both directions.
      t->Translate(Vector3(Dt(), 0, 0));
      break;
    case Rabbit_State::ToLeft:
      t->localRotation = engine::Quaternion::Euler(Vector3(0, -180, 0));
      t->Translate(Vector3(Dt(), 0, 0));  // forward is now leftward on screen
      break;
    case Rabbit_State::Jump:
      if (_canJump && _rbRabbit) {
        _rbRabbit->AddForce({0, 250});
        _canJump = false;
      }
      break;
    case Rabbit_State::Idle:
      break;
  }
  // The buttons set the state after the switch has run, so a press takes effect on the next frame
  // and lasts until the release.
  if (Held()) {
    if (Input::touchCount() > 1) GC()->TouchDown();
    if (engine::GameObject* p = Picked()) {
      if (p->name == "Btn_Next") _State = Rabbit_State::ToRight;
      else if (p->name == "Btn_Prev") _State = Rabbit_State::ToLeft;
      else if (p->name == "Btn_Jump") _State = Rabbit_State::Jump;
    }
  }
  if (Released()) _State = Rabbit_State::Idle;
  if (_checkDone) return;
  if (Pos(_rabbit.get()).y <= -2.5f) {
    Verdict(false, Pos(_rabbit.get()));
    // Stays set through the half second before BackToStart, so one fall gives one verdict.
    _checkDone = true;
    Invoke("BackToStart", 0.5f);
  } else if (_carrot && Dist(_rabbit.get(), _carrot.get()) < 0.5f) {
    _checkDone = true;
    Verdict(true, Pos(_carrot.get()));
  }
}

// =============================================================================================
// Wire connection.

void WireConnection::Start() {
  // The ends are recorded once; the touches are later compared with these starting places.
  _posFirst = Pos(_firstWire.get());
  _posSecond = Pos(_secondWire.get());
}

void WireConnection::Update() {
  if (LevelOver() || !Held() || Input::touchCount() < 2) return;
  Vector2 a = GameControllers::ScreenToWorld(Input::GetTouch(0).position), b = GameControllers::ScreenToWorld(Input::GetTouch(1).position);
  auto near = [](Vector2 p, Vector2 q) { return Vector2::Distance(p, q) < 0.5f; };
  // Either finger may hold either end. The verdict shows midway: touches at x -1 and 3 give 1.
  if ((near(a, _posFirst) && near(b, _posSecond)) || (near(a, _posSecond) && near(b, _posFirst))) Verdict(true, (a + b) * 0.5f);
}

// =============================================================================================
// The peg board.

bool Test::Shown(int i, int j) const {
  // An active peg object means an occupied cell. The Inside test comes first because it guards the
  // indexing.
  return Inside(i, j) && _arrObject[i][j] && _arrObject[i][j]->activeSelf();
}

void Test::Start() {
  if (_maxValue < 3 || !_objectDone || !_base) {
    Refuse(this, "Test (peg board) needs a peg and a hole template and _maxValue of at least 3");
    return;
  }
  _tempPosStartY = _startPosY;
  // One column fewer than rows: with _maxValue 3 the board is 2 by 3, six holes and five pegs once
  // the corner is emptied.
  _arrObject.assign(_maxValue - 1, std::vector<engine::Ref<engine::GameObject>>(_maxValue));
  _arrBase.assign(_maxValue - 1, std::vector<engine::Ref<engine::GameObject>>(_maxValue));
  for (int i = 0; i < _maxValue - 1; ++i)
    for (int j = 0; j < _maxValue; ++j) {
      Vector3 at(_startPosX + i, _startPosY + j, 0);
      engine::GameObject* hole = engine::Instantiate(_base, at, engine::Quaternion::identity(), transform());
      engine::GameObject* peg = engine::Instantiate(_objectDone, at, engine::Quaternion::identity(), transform());
      if (!hole || !peg) return;
      hole->name = "Hole" + std::to_string(i) + std::to_string(j);
      // Update finds the picked peg by this name, so the two must stay in step.
      peg->name = std::to_string(i) + std::to_string(j);
      _arrBase[i][j] = hole;
      _arrObject[i][j] = peg;
    }
  _arrObject[_maxValue - 2][0]->SetActive(false);
}

void Test::ResetBoard() {
  for (int i = 0; i < _maxValue - 1; ++i)
    for (int j = 0; j < _maxValue; ++j)
      if (_arrObject[i][j]) _arrObject[i][j]->SetActive(!(i == _maxValue - 2 && j == 0));
  judged_ = false;
}

int Test::PegsLeft() const {
  int n = 0;
  for (int i = 0; i < _maxValue - 1; ++i)
    for (int j = 0; j < _maxValue; ++j) n += Shown(i, j);
  return n;
}

bool Test::AnyJump() const {
  for (int b = 0; b < _maxValue - 1; ++b)
    for (int c = 0; c < _maxValue; ++c) {
      if (!Shown(b, c)) continue;
      // Steps of two cover the eight directions, diagonals included. From (0, 0) with di 2 and dj
      // 0 the landing cell is (2, 0) and the jumped one (1, 0).
      for (int di = -2; di <= 2; di += 2)
        for (int dj = -2; dj <= 2; dj += 2) {
          int i = b + di, j = c + dj;
          if ((di || dj) && Inside(i, j) && !Shown(i, j) && Shown(b + di / 2, c + dj / 2)) return true;
        }
    }
  return false;
}

void Test::Update() {
  if (LevelOver() || _arrObject.empty() || judged_) return;
  engine::GameObject* picked = Picked();
  if (Pressed() && picked) {
    // -1 marks that no peg was picked, and the release is then ignored.
    _temPosArrElement = {-1, -1};
    for (int i = 0; i < _maxValue - 1; ++i)
      for (int j = 0; j < _maxValue; ++j)
        if (_arrObject[i][j] && _arrObject[i][j]->name == picked->name) {
          _temPosArrElement = {(float)i, (float)j};
          _tempPos = Pos(picked);
        }
  }
  if (!Released() || _temPosArrElement.x < 0) return;
  int b = (int)_temPosArrElement.x, c = (int)_temPosArrElement.y;
  engine::GameObject* peg = _arrObject[b][c].get();
  for (int i : {b - 2, b, b + 2})
    for (int j : {c - 2, c, c + 2}) {
      if (!Inside(i, j) || Shown(i, j) || !peg) continue;
      if (Vector2::Distance(Pos(peg), Pos(_arrBase[i][j].get())) >= 0.5f) continue;
      // One step back from the landing cell towards the start: b 0 and i 2 give 2 + Sign(-2) = 1.
      int mi = i + Sign(b - i), mj = j + Sign(c - j);
      if (!Shown(mi, mj)) continue;
      peg->SetActive(false);
      // The landing cell's own hidden peg is shown in place of the moved one, and the jumped peg
      // goes out.
      _arrObject[i][j]->SetActive(true);
      _arrObject[mi][mj]->SetActive(false);
    }
  SetPos(peg, _tempPos);  // pegs never move: a move shows and hides them
  _temPosArrElement = {-1, -1};
  // One peg left is the board solved; no jump left with more is a lost board, set up again.
  if (PegsLeft() == 1) {
    judged_ = true;
    Verdict(true);
  } else if (!AnyJump()) {
    judged_ = true;
    Verdict(false);
    // Moves stay blocked by judged_ until ResetBoard clears it a second later.
    Invoke("ResetBoard", 1);
  }
}

// =============================================================================================
// The sliding picture.

void AutoSpriteSlicer::Start() {
  int n = _maxValue;
  if (n < 2 || (int)_arrSprite.size() < n * n || !_Sprite || !_arrSprite[0]) {
    Refuse(this, "AutoSpriteSlicer needs " + std::to_string(n * n) + " pieces and a tile template");
    return;
  }
  Vector2 size = _arrSprite[0].worldSize();
  _valueX = size.x + 0.01f;
  _valueY = size.y + 0.01f;
  _arrPicture.assign(n, std::vector<engine::Ref<engine::GameObject>>(n));
  _arrPosBase.assign(n, std::vector<Vector2>(n));
  for (int r = 0; r < n; ++r)
    for (int k = 0; k < n; ++k) {
      // Row 0 is at the top. Column 0 starts one tile left of the centre, so a 3 by 3 picture is
      // centred on the object.
      Vector2 home{-_valueX + k * _valueX, _valueY - r * _valueY};
      Vector3 local(home.x, home.y, 0);
      engine::GameObject* tile = engine::Instantiate(_Sprite, transform()->TransformPoint(local), engine::Quaternion::identity(), transform());
      if (!tile) return;
      tile->name = std::to_string(r) + std::to_string(k);
      if (auto* sr = tile->GetComponent<engine::SpriteRenderer>()) sr->sprite = _arrSprite[r * n + k];
      if (auto* box = tile->GetComponent<engine::BoxCollider2D>()) box->size = size;
      _arrPicture[r][k] = tile;
      _arrPosBase[r][k] = Pos(tile);
    }
  hidden_ = _arrPicture[n - 1][n - 1];
  hidden_->SetActive(false);
  hidden_->transform()->SetParent(nullptr, true);
  // The slot must be known before Shuffle, which moves it.
  _PosObjectNull = _arrPosBase[n - 1][n - 1];
  Shuffle();
  ok_ = true;
  std::ostringstream line;
  for (int v : Arrangement()) line << " " << v;
  engine::Debug::Log("AutoSpriteSlicer:" + line.str());
}

// Random moves of the empty slot from the solved picture (never straight back), so the
// arrangement can always be solved; a shuffle that happens to end solved goes on.
void AutoSpriteSlicer::Shuffle() {
  int n = _maxValue;
  auto at = [&](Vector2 p) -> engine::GameObject* {
    for (auto& row : _arrPicture)
      for (auto& t : row)
        if (t && t.get() != hidden_.get() && Vector2::Distance(Pos(t.get()), p) < 0.01f) return t.get();
    return nullptr;
  };
  // Far away, so the first move excludes no neighbour.
  Vector2 last{1e9f, 1e9f};
  // With shuffleMoves 50 the loop ends at 50 moves unless the picture is solved then, and at 200
  // regardless.
  for (int moves = 0; moves < shuffleMoves * 4 && (moves < shuffleMoves || Solved()); ++moves) {
    std::vector<engine::GameObject*> options;
    for (Vector2 dir : {Vector2{_valueX, 0}, Vector2{-_valueX, 0}, Vector2{0, _valueY}, Vector2{0, -_valueY}})
      if (engine::GameObject* t = at(_PosObjectNull + dir); t && Vector2::Distance(Pos(t), last) > 0.01f) options.push_back(t);
    if (options.empty()) break;
    engine::GameObject* t = options[engine::Random::Range(0, (int)options.size())];
    Vector2 p = Pos(t);
    SetPos(t, _PosObjectNull);
    // The tile now stands in the old slot; noting that place bars it from moving straight back.
    last = _PosObjectNull;
    _PosObjectNull = p;
  }
  (void)n;
}

std::vector<int> AutoSpriteSlicer::Arrangement() const {
  int n = _maxValue;
  // Indexed by place and holding piece numbers, with -1 for the slot: a solved 3 by 3 reads 0 to
  // 7, then -1.
  std::vector<int> out(n * n, -1);
  for (int hr = 0; hr < n; ++hr)
    for (int hk = 0; hk < n; ++hk)
      for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k) {
          engine::GameObject* t = _arrPicture[r][k].get();
          if (t && t != hidden_.get() && Vector2::Distance(Pos(t), _arrPosBase[hr][hk]) < 0.01f) out[hr * n + hk] = r * n + k;
        }
  return out;
}

bool AutoSpriteSlicer::Solved() const {
  int n = _maxValue;
  for (int r = 0; r < n; ++r)
    for (int k = 0; k < n; ++k) {
      engine::GameObject* t = _arrPicture[r][k].get();
      // The hidden tile does not move during play, so the slot's position stands in for it.
      Vector2 p = t == hidden_.get() ? _PosObjectNull : Pos(t);
      if (Vector2::Distance(p, _arrPosBase[r][k]) >= 0.5f) return false;
    }
  return true;
}

void AutoSpriteSlicer::Update() {
  if (!ok_ || _checkDone || LevelOver()) return;
  if (Pressed()) {
    engine::GameObject* hit = GameControllers::Raycast2DWithOrder(GameControllers::PointerWorld(), {}, engine::Physics2D::Infinity, -5);
    _curentObject = (hit && hit->transform()->parent() == transform()) ? hit : nullptr;
  }
  if (!Released()) return;
  if (engine::GameObject* t = _curentObject.get()) {
    Vector2 p = Pos(t);
    // With square tiles 1.01 apart, a neighbour of the slot is at 1.01 and passes, while a
    // diagonal tile at about 1.43 does not.
    if (Vector2::Distance(p, _PosObjectNull) <= _valueY + 0.001f) {
      SetPos(t, _PosObjectNull);
      _PosObjectNull = p;
    }
  }
  _curentObject = nullptr;
  if (Solved()) {
    // Once solved, the slot is the last corner, so the missing piece completes the picture there.
    SetPos(hidden_.get(), _PosObjectNull);
    hidden_->SetActive(true);
    _checkDone = true;
    Verdict(true);
  }
}
