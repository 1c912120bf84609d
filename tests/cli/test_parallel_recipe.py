"""The README's GNU parallel recipe, run as it stands but for the host names
and the narrowing of the search: several logins, each on a "host" of its own
(a folder, reached through a small ssh of the test's own that runs the
command there, as ssh would on another machine), the list copied to each by
--basefile and every output brought back by --return through rsync, then the
merge. A run where one host lacks quorvel-cli fails, and the merge says which
shares are missing."""

import os
import shutil
import subprocess
import tempfile
import unittest

import program
import recipes

# ssh as GNU parallel and rsync call it: options, [user@]host, the command.
# The command runs in the login's folder with its own home, PATH and login
# shell, as sshd gives them (parallel's worker runs each job in $SHELL).
FAKE_SSH = r"""#!/bin/sh
user=
while [ $# -gt 0 ]; do
  case "$1" in
    -l) user=$2; shift 2 ;;
    -p|-o|-i|-F|-S|-c|-e|-b|-J|-O|-W) shift 2 ;;
    -*) shift ;;
    *) break ;;
  esac
done
login=${user:+$user@}$1
shift
[ "$1" = "--" ] && shift
home="$RECIPE_HOSTS/$login"
[ -d "$home" ] || { echo "ssh: connect to host $login: No route to host" >&2; exit 255; }
cd "$home" || exit 255
HOME="$home" SHELL=/bin/sh PATH="$home/bin:/usr/local/bin:/usr/bin:/bin" exec sh -c "$*"
"""


@unittest.skipUnless(shutil.which("parallel") and shutil.which("rsync"), "needs GNU parallel and rsync")
class ParallelRecipe(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        self.work = os.path.join(self.root, "work")
        self.hosts = os.path.join(self.root, "hosts")
        os.makedirs(os.path.join(self.work, ".parallel"))
        # The citation notice, once read.
        open(os.path.join(self.work, ".parallel", "will-cite"), "w").close()
        self.ssh = os.path.join(self.root, "ssh")
        with open(self.ssh, "w", encoding="ascii") as script:
            script.write(FAKE_SSH)
        os.chmod(self.ssh, 0o755)
        self.program = os.path.abspath(program.PROGRAM_COMMAND[-1])
        self.list = recipes.numbers_list()
        with open(os.path.join(self.work, "list.txt"), "wb") as list_file:
            list_file.write(self.list)

    def add_host(self, login, with_program=True):
        bin_folder = os.path.join(self.hosts, login, "bin")
        os.makedirs(bin_folder)
        if with_program:
            os.symlink(self.program, os.path.join(bin_folder, "quorvel-cli"))

    def run_recipe(self, logins):
        parallel, merge = recipes.readme_block("parallel -S")
        self.assertIn("-S 1/host1,1/host2 ", parallel)
        parallel = recipes.narrowed(parallel, recipes.NARROWING).replace(
            "1/host1,1/host2", ",".join("1/" + login for login in logins))
        environment = dict(os.environ, HOME=self.work, PARALLEL_SSH=self.ssh, RECIPE_HOSTS=self.hosts,
                           PATH=os.path.dirname(self.program) + os.pathsep + os.environ["PATH"])
        ran = subprocess.run(["sh", "-c", parallel], cwd=self.work, env=environment, capture_output=True,
                             timeout=900)
        merged = subprocess.run(["sh", "-c", merge], cwd=self.work, env=environment, capture_output=True,
                                timeout=900)
        return ran, merged

    def unsplit(self):
        completed = subprocess.run(program.PROGRAM_COMMAND + ["--find", "--quiet"] + recipes.NARROWING.split() +
                                   ["-"], input=self.list, capture_output=True, timeout=900)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        return completed.stdout

    def found(self):
        with open(os.path.join(self.work, "found.txt"), "rb") as found:
            return found.read()

    def test_the_recipe_gives_the_unsplit_output(self):
        logins = ["alice@hosta", "bob@hostb", "carol@hostb"]
        for login in logins:
            self.add_host(login)
        ran, merged = self.run_recipe(logins)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        self.assertEqual(merged.returncode, 0, merged.stderr)
        self.assertTrue(self.found() == self.unsplit(), "the merged output differs from the unsplit one")
        self.assertIn(f"quorvel-cli: 8 nodes merged: 6 password(s): {recipes.NUMBERS_FOUND} found".encode(),
                      merged.stderr)
        # Each node ran on one of the hosts, and --cleanup took the files away again.
        for login in logins:
            self.assertEqual(sorted(os.listdir(os.path.join(self.hosts, login))), ["bin"], login)

    def test_a_failed_run_is_reported_by_the_merge(self):
        # One host lacks quorvel-cli, another cannot be reached: their nodes fail.
        self.add_host("alice@hosta")
        self.add_host("bob@hostb", with_program=False)
        ran, merged = self.run_recipe(["alice@hosta", "bob@hostb", "carol@hostc"])
        self.assertNotEqual(ran.returncode, 0, ran.stderr)
        self.assertEqual((merged.returncode, self.found()), (1, b""), merged.stderr)
        message = merged.stderr.decode("ascii")
        self.assertRegex(message, r"quorvel-cli: shares? [\d, -]+ of 8 missing")
        self.assertTrue(message.endswith("quorvel-cli: nothing merged: these are not the whole outputs of every "
                                         "node of one search, each once\n"), message)
        # Those that ran are whole; the merge named the others.
        for node in range(1, 9):
            path = os.path.join(self.work, f"found-{node}.txt")
            if os.path.exists(path) and os.path.getsize(path) > 0:
                with open(path, "rb") as output:
                    self.assertIn(b": whole; ", output.read().splitlines()[-1])
            elif os.path.exists(path):
                self.assertIn(f"found-{node}.txt: cut short: it is empty", message)


if __name__ == "__main__":
    program.main()
