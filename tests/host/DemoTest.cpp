/*
 * Runs kivexp with few or no fixture options, to check what it shows and where it registers its
 * module when a person has set nothing up. The first test compares the demo phone's whole tree and
 * list. The second runs the program several times over the same folder and reads the registry
 * files it leaves, so each run depends on what the earlier ones wrote.
 */
#include "HostFixture.h"

#include "platform/com/Registry.h"
#include "text/Utf8.h"

#include <fstream>

namespace host::test {
namespace {

using DemoTest = HostTest;

// Follows the registry's two steps from name to module: the first key gives the class id, and that
// id's InprocServer32 key gives the module's path. A missing step yields a marker text instead of
// an exception, so a failed comparison shows which of the two was absent.
std::string registeredModule(const std::filesystem::path& file)
{
    const com::Registry registry = com::Registry::load(file);
    const auto clsid = registry.stringValue(u"KIVEXPCTRL.KIVExpCtrl.1\\CLSID", u"");
    if (!clsid)
        return "<not registered>";
    const auto server = registry.stringValue(u"CLSID\\" + *clsid + u"\\InprocServer32", u"");
    return server ? Lang::Platform::toUtf8(*server) : "<no server>";
}

// What the README's demo command shows anywhere: without a script or a terminal, the demo phone's tree
// and its root's list.
TEST_F(DemoTest, WithoutAScriptOrATerminalItListsTheDemoPhone)
{
    // The registry option keeps this run's registration inside the test's folder.
    const KivexpRun result = runWith({"--registry", registry.string()});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, R"(--- tree
* /
    brew
      mif
      mod
        calc
        clock
        games
        mail
        maps
        music
        notes
        weather
    deep
      level01
        level02
          level03
            level04
              level05
                level06
                  level07
                    level08
                      level09
                        level10
                          level11
                            level12
    logs
      2007
    nv
      config
      item_files
        data
        rfnv
      num
    pictures
      wallpaper
    ringers
    tmp
    user
      notes
--- list: 12 rows, details
  Name        Size      Type       Modified                  Attributes  Mode    Links  Accessed                  Status Change
  brew                  Directory
  deep                  Directory
  logs                  Directory
  nv                    Directory
  pictures              Directory
  ringers               Directory
  tmp                   Directory
  user                  Directory
  readme.txt  16 bytes  File       Thu May 24 17:34:41 2007  UAC         100644  1      Thu May 24 18:34:41 2007  Thu May 24 17:35:41 2007
  old_logs    9 bytes   Link       Thu May 24 17:08:49 2007  UAC         120777  1      Thu May 24 18:08:49 2007  Thu May 24 17:09:49 2007
  ringtone    19 bytes  Link       Thu May 24 14:51:24 2007  UAC         120777  1      Thu May 24 15:51:24 2007  Thu May 24 14:52:24 2007
  wallpaper   18 bytes  Link       Thu May 24 14:15:50 2007  UAC         120777  1      Thu May 24 15:15:50 2007  Thu May 24 14:16:50 2007
)");
}

TEST_F(DemoTest, TheFirstRunRegistersTheModuleInTheUsersRegistryAndLaterRunsUseIt)
{
    const std::filesystem::path config = folder / "config";
    const std::filesystem::path file = config / "kivexp" / "registry";
    // runKivexp is called directly because run() passes --registry itself, which would keep the
    // location under XDG_CONFIG_HOME from being used.
    const KivexpRun first = runKivexp({"-c", "echo ready"}, {}, {{"XDG_CONFIG_HOME", config.string()}, {"KIV_REGISTRY_FILE", ""}});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "ready\n");
    EXPECT_EQ(std::filesystem::path(registeredModule(file)).filename(), "KIVExpCtrl.ocx");
    // The whole file is kept as text, so that the second run may read it but any change to its
    // content shows.
    std::ifstream in(file);
    const std::string registered(std::istreambuf_iterator<char>(in), {});

    const KivexpRun again = runKivexp({"-c", "echo again"}, {}, {{"XDG_CONFIG_HOME", config.string()}, {"KIV_REGISTRY_FILE", ""}});
    EXPECT_EQ(again.out, "again\n");
    std::ifstream after(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), registered);

    // KIV_REGISTRY_FILE names another file, and --registry yet another.
    const std::filesystem::path named = folder / "named.reg";
    // The test's folder starts without named.reg, so finding it afterwards shows that this run
    // made it.
    EXPECT_EQ(runKivexp({"-c", "echo"}, {}, {{"KIV_REGISTRY_FILE", named.string()}}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(named));
    // Both ways of naming a file are given at once. No earlier run in this test names the
    // fixture's registry, so its existence shows that the option was followed.
    EXPECT_EQ(runKivexp({"--registry", registry.string(), "-c", "echo"}, {}, {{"KIV_REGISTRY_FILE", named.string()}}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(registry));
}

} // namespace
} // namespace host::test
