// The program itself, headless, with the list service host set to a local HTTPS server: the log
// shows the answer ("kx" and the body) and the buttons built from the merged list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/Process.h"
#include "tests/support/https/TempDir.h"
#include "tests/support/https/TestCa.h"
#include "tests/support/https/TestHttpsServer.h"

namespace {

std::string RunGameBox(const std::string& args, int& status) {
  testsupport::CommandResult r = testsupport::RunCommand(std::string(GAMEBOX_BIN) + " --headless " + args);
  status = r.status;
  return r.output;
}

std::string Fixture(const std::string& name) {
  FILE* f = fopen((std::string(GAMEBOX_CONTENT_DIR) + "/data/gamebox/" + name + ".json").c_str(), "r");
  std::string s;
  char buf[4096];
  while (f && !feof(f)) s.append(buf, fread(buf, 1, sizeof buf, f));
  if (f) fclose(f);
  return nlohmann::json::parse(s).dump();  // one line, as the log shows it
}

TEST(HeadlessRun, TheHubLogsTheAnswerAndShowsTheMergedButtons) {
  testsupport::TempDir dir("gamebox-headless-hub");
  auto ca = testsupport::TestCa::Make(dir.path());
  testsupport::TestHttpsServer server(ca);
  const std::string body = Fixture("states");
  server.Route("/index.php/getGameBox", testsupport::TestReply::Json(body));
  int status = -1;
  // Enough game time after the hub opens for the answer to arrive in wall time on a busy machine.
  const std::string out = RunGameBox("--seconds 60 --data-dir " + dir.File("data") + " --set listServiceHost=" + server.baseUrl() +
                                  " --set trustedCaFile=" + ca.caFile,
                              status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("kx" + body), std::string::npos) << out;
  EXPECT_NE(out.find("UIGameBox: buttons 脑洞谜题, 弹射射手, 冰块跑酷 (hidden), 点点解谜 (hidden), 旋转水管 (hidden), 神笔一画 (hidden), "
                     "补画大师, 淘汰赛跑, 解绳插头"),
            std::string::npos)
      << out;
  EXPECT_EQ(server.hits("/index.php/getGameBox"), 1);
}

TEST(HeadlessRun, WithoutAListHostTheHubShowsTheAuthoredList) {
  testsupport::TempDir dir("gamebox-headless-hub");
  int status = -1;
  const std::string out = RunGameBox("--seconds 3 --data-dir " + dir.File("data"), status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("kxno list service host configured"), std::string::npos) << out;
  EXPECT_NE(out.find("UIGameBox: buttons 脑洞谜题, 弹射射手, 冰块跑酷, 点点解谜, 旋转水管, 神笔一画, 补画大师, 淘汰赛跑, 解绳插头"),
            std::string::npos)
      << out;
}

}  // namespace
