"""The README's Slurm array job, run as it stands but for the cores per task
and the narrowing of the search, on a one-host Slurm that the test starts in
a folder of its own (munged, slurmctld and slurmd on free ports, no cgroup
plugin, so that it runs in a chroot) and stops after, also when a test
fails: the merge gives the unsplit output; a 1-based array works with the
README's arithmetic, and without it skips node 1 and asks for node N+1,
which the merge reports; a task cancelled mid-run stops on SIGTERM, and the
merge reports its share."""

import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import unittest

import program
import recipes

DAEMONS = ["munged", "slurmctld", "slurmd", "sbatch", "squeue", "scancel", "sinfo"]
NODE = "quorvel1"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(ready, what, timeout=60):
    deadline = time.monotonic() + timeout
    while not ready():
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {timeout} s")
        time.sleep(0.1)


def catches_stop_signal(node):
    """Whether a quorvel-cli given the argument `node` has its SIGTERM handler."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                arguments = cmdline.read().split(b"\0")
            if not arguments[0].endswith(b"quorvel-cli") or node not in arguments:
                continue
            with open(f"/proc/{pid}/status", encoding="ascii") as status:
                caught = next(line for line in status if line.startswith("SigCgt:")).split()[1]
            if int(caught, 16) & (1 << (signal.SIGTERM - 1)):
                return True
        except (OSError, StopIteration):
            continue
    return False


class OneHostSlurm:
    """munged, slurmctld and slurmd in one folder, stopped by stop()."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="quorvel-slurm-")
        # munged wants every folder above its socket open to all, none writable by others.
        os.chmod(self.folder, 0o755)
        self.processes = []
        self.cpus = min(8, len(os.sched_getaffinity(0)))
        self.environment = dict(os.environ, SLURM_CONF=self.path("slurm.conf"))
        for name in ("state", "spool", "run"):
            os.makedirs(self.path(name), mode=0o755)
        os.chmod(self.path("run"), 0o755)

    def path(self, name):
        return os.path.join(self.folder, name)

    def start_daemon(self, arguments, log):
        with open(self.path(log), "wb") as output:
            self.processes.append(subprocess.Popen(arguments, stdout=output, stderr=subprocess.STDOUT,
                                                   stdin=subprocess.DEVNULL, start_new_session=True))
        return self.processes[-1]

    def start(self):
        key = self.path("munge.key")
        with open(key, "wb") as file:
            file.write(os.urandom(1024))
        os.chmod(key, 0o400)
        socket_path = self.path("run/munge.socket")
        self.start_daemon(["munged", "-F", f"--key-file={key}", f"--socket={socket_path}",
                           f"--pid-file={self.path('run/munged.pid')}", f"--log-file={self.path('munged.log')}",
                           f"--seed-file={self.path('munged.seed')}"], "munged.out")
        wait_until(lambda: os.path.exists(socket_path), "munged's socket")
        folder = self.folder
        with open(self.path("slurm.conf"), "w", encoding="ascii") as conf:
            conf.write(f"""ClusterName=quorvel
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort={free_port()}
SlurmdPort={free_port()}
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket={socket_path}
CredType=cred/munge
StateSaveLocation={folder}/state
SlurmdSpoolDir={folder}/spool
SlurmctldPidFile={folder}/run/slurmctld.pid
SlurmdPidFile={folder}/run/slurmd.pid
SlurmctldLogFile={folder}/slurmctld.log
SlurmdLogFile={folder}/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/affinity
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/backfill
MpiDefault=none
ReturnToService=2
InactiveLimit=0
KillWait=5
NodeName={NODE} NodeAddr=127.0.0.1 NodeHostname=localhost CPUs={self.cpus} State=UNKNOWN
PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP
""")
        self.start_daemon(["slurmctld", "-D", "-f", self.path("slurm.conf")], "slurmctld.out")
        self.start_daemon(["slurmd", "-D", "-f", self.path("slurm.conf"), "-N", NODE], "slurmd.out")
        wait_until(lambda: self.command(["sinfo", "-h", "-o", "%t"], check=False).stdout.strip() == "idle",
                   "an idle node")

    def command(self, arguments, check=True, cwd=None, environment=None):
        completed = subprocess.run(arguments, env=environment or self.environment, capture_output=True, text=True,
                                   timeout=900, cwd=cwd)
        if check and completed.returncode != 0:
            raise AssertionError(f"{arguments}: {completed.stderr}")
        return completed

    def jobs(self):
        return self.command(["squeue", "-h", "-o", "%i %T"], check=False).stdout.split("\n")[:-1]

    def logs(self):
        text = ""
        for name in ("munged.out", "slurmctld.log", "slurmd.log", "slurmctld.out", "slurmd.out"):
            if os.path.exists(self.path(name)):
                with open(self.path(name), encoding="utf-8", errors="replace") as log:
                    text += f"--- {name}\n" + "".join(log.readlines()[-20:])
        return text

    def stop(self):
        # The jobs first, so that no step is left behind the daemons.
        try:
            if self.jobs():
                self.command(["scancel", "--quiet", "--full"] + [job.split()[0] for job in self.jobs()],
                             check=False)
                wait_until(lambda: not self.jobs(), "the jobs cancelled", timeout=30)
        except (AssertionError, OSError, subprocess.SubprocessError):
            pass
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=15)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=15)
        shutil.rmtree(self.folder, ignore_errors=True)


def missing_tools():
    return [name for name in DAEMONS if shutil.which(name) is None]


@unittest.skipIf(missing_tools(), f"needs Slurm and munge: {missing_tools()} not found")
@unittest.skipUnless(hasattr(os, "geteuid") and os.geteuid() == 0,
                     "slurmd starts each job as its user, which takes root")
class SlurmRecipe(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.slurm = OneHostSlurm()
        try:
            cls.slurm.start()
        except BaseException:
            logs = cls.slurm.logs()
            cls.slurm.stop()
            raise AssertionError("the one-host Slurm did not start:\n" + logs)

    @classmethod
    def tearDownClass(cls):
        cls.slurm.stop()

    def setUp(self):
        folder = tempfile.TemporaryDirectory(dir=self.slurm.folder)
        self.addCleanup(folder.cleanup)
        self.work = folder.name
        self.list = recipes.numbers_list() + b"gtyjudgdst\n"
        with open(os.path.join(self.work, "list.txt"), "wb") as list_file:
            list_file.write(self.list)
        self.environment = dict(self.slurm.environment, PATH=os.path.dirname(os.path.abspath(
            program.PROGRAM_COMMAND[-1])) + os.pathsep + os.environ["PATH"])

    def script(self, narrowing, array=None, node=None):
        """find.sh as the README gives it, with two cores a task, narrowed."""
        lines = recipes.readme_block("#!/bin/sh")
        text = "\n".join(lines) + "\n"
        self.assertIn("#SBATCH --array=0-7\n", text)
        self.assertIn("#SBATCH --cpus-per-task=16\n", text)
        # Without exec, a cancel ends the shell first and Slurm kills the
        # search it leaves, now and then before the summary is written.
        self.assertIn("exec quorvel-cli --find ", text)
        text = recipes.narrowed(text, narrowing).replace("--cpus-per-task=16", f"--cpus-per-task={self.cores()}")
        if array is not None:
            text = text.replace("--array=0-7", f"--array={array}")
        if node is not None:
            text = text.replace("SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN + 1", node)
        with open(os.path.join(self.work, "find.sh"), "w", encoding="ascii") as script:
            script.write(text)

    def cores(self):
        return min(2, self.slurm.cpus)

    def run_recipe(self, nodes=8):
        """The README's command: the array job, waited for, then the merge."""
        (command,) = recipes.readme_block("sbatch --wait find.sh")
        command = command.replace("--merge 8 ", f"--merge {nodes} ")
        job, merge = command.split("; ")
        waited = subprocess.run(["sh", "-c", job], cwd=self.work, env=self.environment, capture_output=True,
                                timeout=900)
        merged = subprocess.run(["sh", "-c", merge], cwd=self.work, env=self.environment, capture_output=True,
                                timeout=900)
        with open(os.path.join(self.work, "found.txt"), "rb") as found:
            return waited, merged, found.read()

    def unsplit(self, narrowing):
        completed = subprocess.run(program.PROGRAM_COMMAND + ["--find", "--quiet"] + narrowing.split() + ["-"],
                                   input=self.list, capture_output=True, timeout=900)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        return completed.stdout

    def test_the_array_job_gives_the_unsplit_output(self):
        for name, array in [("0-based", None), ("1-based, with the README's arithmetic", "1-8")]:
            with self.subTest(name):
                self.script(recipes.NARROWING, array=array)
                waited, merged, found = self.run_recipe()
                self.assertEqual(waited.returncode, 0, waited.stderr + self.slurm.logs().encode())
                self.assertEqual(merged.returncode, 0, merged.stderr)
                self.assertTrue(found == self.unsplit(recipes.NARROWING), "the merge differs from the unsplit output")
                for output in os.listdir(self.work):
                    if output.startswith("found-"):
                        os.remove(os.path.join(self.work, output))

    def test_a_one_based_array_without_the_arithmetic(self):
        self.script(recipes.NARROWING, array="1-8", node="SLURM_ARRAY_TASK_ID + 1")
        waited, merged, found = self.run_recipe()
        self.assertNotEqual(waited.returncode, 0, waited.stderr)
        self.assertEqual((merged.returncode, found), (1, b""), merged.stderr)
        message = merged.stderr.decode("ascii")
        self.assertIn("found-8.txt: cut short: it is empty", message)
        self.assertIn("share 1 of 8 missing", message)
        # Node 9 of 8 was refused as bad input.
        with open(os.path.join(self.work, [name for name in os.listdir(self.work) if name.endswith("_8.out")][0]),
                  encoding="ascii") as log:
            self.assertIn("invalid value '9/8' for --node", log.read())

    def test_a_task_cancelled_mid_run(self):
        # Some seconds a node, four nodes: one Advanced sweep, or with
        # sanitizers, many times slower, the Simple digits.
        narrowing = (recipes.NUMBERS if recipes.SANITIZED else "--method lcg --mode advanced --keys letters --no-case")
        narrowing += " --threads " + str(self.cores())
        self.script(narrowing, array="0-3")
        job = self.slurm.command(["sbatch", "--parsable", "find.sh"], cwd=self.work,
                                 environment=self.environment).stdout.strip().split(";")[0]
        task = f"{job}_2"
        wait_until(lambda: f"{task} RUNNING" in self.slurm.jobs(), "task 2 running", timeout=120)
        # The cancel comes once the node's quorvel-cli catches SIGTERM: a task
        # that is running may still be starting its shell, which the signal
        # would end before the program has begun.
        wait_until(lambda: catches_stop_signal(b"3/4"), "node 3/4 catching SIGTERM", timeout=120)
        self.slurm.command(["scancel", task])
        wait_until(lambda: not self.slurm.jobs(), "the job's end", timeout=900)
        merged = subprocess.run(["sh", "-c", "quorvel-cli --merge 4 list.txt found-*.txt > found.txt"], cwd=self.work,
                                env=self.environment, capture_output=True, timeout=900)
        self.assertEqual(merged.returncode, 1, merged.stderr)
        message = merged.stderr.decode("ascii")
        self.assertRegex(message, r"found-2\.txt: cut short: (it is empty|its last line does not say)")
        self.assertIn("share 3 of 4 missing", message)
        self.assertNotIn("found-1.txt", message)
        # The task stopped on SIGTERM, as a search asked to stop.
        with open(os.path.join(self.work, f"slurm-{job}_2.out"), encoding="ascii") as log:
            self.assertRegex(log.read(), r"the search stopped after \d+ of \d+ combination\(s\)")


if __name__ == "__main__":
    program.main()
