#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright (c) 2026 the Quorlin team
# MIT License (see LICENSE in the repository)

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: server_config
short_description: Sets values in a game server's own config file, in place
version_added: 1.0.0
description:
  - Sets and removes console variables in one dedicated server's config file
    with the installed C(tarnex-config), which edits the file in place
    (C(write --from PATH ... PATH)). Only the lines of the changed settings
    change; comments, order, line ends and every other line stay as they are.
  - When the file already holds the values, it is not written at all (same
    bytes, same modification time) and the task reports C(changed=false).
  - Optionally gives the file's values to the running server over its remote
    console (C(tarnex-config apply)), only the values that differ.
  - Values reach the tool through its environment, never its command line.
    Passwords belong in I(secret_settings), which Ansible keeps out of its
    output.
  - Refused values (a value the server would misread, a name that is no
    console variable) fail the task with the tool's own message, and the file
    stays as it was.
author:
  - Tarnex Config developers
requirements:
  - tarnex-config on the managed host's PATH (or I(executable))
attributes:
  check_mode:
    support: full
    description: Nothing is written and no set is sent; the report says what would change.
  diff_mode:
    support: full
    description: The file before and after, passwords shown as ********.
options:
  path:
    description: The server's config file.
    type: path
    required: true
  title:
    description: Which title's config the file is, C(1) or C(2).
    type: int
    choices: [1, 2]
    default: 2
  settings:
    description:
      - Console variable to value. Check boxes take C(0) or C(1) (C(true) and
        C(false) are written as C(1) and C(0)); numbers as numbers; the map
        rotation as its rotation text.
      - A variable that no setting of the title holds is set where the file
        sets it, else in a line added to the file.
    type: dict
    default: {}
  secret_settings:
    description:
      - Like I(settings), for passwords (for example from a vault variable);
        their values are kept out of Ansible's output and logs.
    type: dict
    default: {}
  unset:
    description: Console variables whose every command an existing file loses (a new config has none to lose).
    type: list
    elements: str
    default: []
  create:
    description:
      - When I(path) does not exist, write a new config (the title's defaults
        with I(settings)). Without it a missing file fails the task. An
        existing file is always edited in place, never replaced.
    type: bool
    default: false
  as_typed:
    description: Writes given values that the server would misread, which are otherwise refused.
    type: bool
    default: false
  apply:
    description:
      - Gives the file's values to its running server after the file is
        written (in check mode, compares them only). Runs on every run, so
        that a server that lost a value gets it back; C(changed) is true when
        the server took a value or restarted its map.
      - A server that does not answer fails the task with the tool's message.
    type: dict
    suboptions:
      server:
        description: The running server, C(HOST[:PORT]); default the address that the file sets.
        type: str
      password:
        description: The server's rcon password, for example from a vault variable; default the one the file sets.
        type: str
      password_file:
        description: A file on the managed host whose first line is the rcon password.
        type: path
      restart:
        description:
          - C(never), C(if-needed) (a map restart when a value waits for one)
            or C(now). Not used in check mode.
        type: str
        choices: [never, if-needed, now]
        default: never
  executable:
    description: The tarnex-config to run; default the one on PATH.
    type: path
"""

EXAMPLES = r"""
- name: Every server of the group gets the group's host name and slots
  tarnex.fleet.server_config:
    path: /srv/game/server.cfg
    settings:
      sv_hostname: "{{ server_name }}"
      sv_maxclients: 16
    secret_settings:
      rconpassword: "{{ vault_rcon_password }}"

- name: Set the message of the day and give it to the running server
  tarnex.fleet.server_config:
    path: /srv/game/server.cfg
    title: 1
    settings:
      g_motd: Welcome back
    unset: [sv_privatepassword]
    apply:
      server: 127.0.0.1:28960
      password: "{{ vault_rcon_password }}"
      restart: if-needed
"""

RETURN = r"""
changed:
  description: Whether the file changed (would, in check mode) or the server took a value.
  returned: always
  type: bool
file_changed:
  description: Whether the file changed, or in check mode would.
  returned: always
  type: bool
diff:
  description: The file before and after, each line as it stands, passwords shown as ********.
  returned: always
  type: dict
  sample: {"before": "set sv_hostname \"Old\"\n", "after": "set sv_hostname \"New\"\n"}
warnings:
  description: What the tool warned of (a value of the file that the server reads differently, a line kept as it is).
  returned: when there are some
  type: list
  elements: str
apply:
  description:
    - The tool's apply report, when I(apply) is given - server, changed, taken (how
      many values the server took), restart_required, restarted, problem and
      settings (each with variable, file, before, after, result and reason),
      passwords shown as ********.
  returned: when I(apply) is given and the file could be written
  type: dict
"""

import json
import os
import shutil
import tempfile

from ansible.module_utils.basic import AnsibleModule

# The environment variables that carry values to the tool.
VALUE_VARIABLE = "TARNEX_FLEET_VALUE_%d"
PASSWORD_VARIABLE = "TARNEX_FLEET_RCON_PASSWORD"


def value_text(value):
    """A value as the config writes it: a flag as 0 or 1, a number as its digits."""
    if isinstance(value, bool):
        return "1" if value else "0"
    if value is None:
        return ""
    return str(value)


def tool_message(stderr, stdout=""):
    """What the tool said went wrong, its own lines as they stand."""
    text = (stderr or "").strip() or (stdout or "").strip()
    return text or "tarnex-config failed without a message"


class ServerConfig(object):
    def __init__(self, module):
        self.module = module
        self.params = module.params
        self.executable = self.params["executable"] or module.get_bin_path("tarnex-config", required=True)
        self.title = str(self.params["title"])

    def run(self, arguments, environment=None):
        return self.module.run_command([self.executable] + arguments, environ_update=environment or {})

    def write_arguments(self, source, target, check):
        """The write of the wanted values into `target`, from `source` in
        place (None: the title's defaults), and the environment that holds
        the values."""
        arguments = ["write", "--title", self.title, "--json"]
        if check:
            arguments.append("--check")
        if self.params["as_typed"]:
            arguments.append("--as-typed")
        environment = {}
        given = list(self.params["settings"].items()) + list(self.params["secret_settings"].items())
        for index, (name, value) in enumerate(given):
            variable = VALUE_VARIABLE % index
            environment[variable] = value_text(value)
            arguments += ["--set-from-env", "%s=%s" % (name, variable)]
        if source is not None:
            arguments += ["--from", source]
            for name in self.params["unset"]:
                arguments += ["--unset", name]
        arguments.append(target)
        return arguments, environment

    def write(self, result):
        path = self.params["path"]
        exists = os.path.lexists(path)
        if not exists and not self.params["create"]:
            self.module.fail_json(msg="%s does not exist: create: true writes a new config" % path, **result)
        arguments, environment = self.write_arguments(path if exists else None, path, self.module.check_mode)
        rc, out, err = self.run(arguments, environment)
        if rc != 0:
            self.module.fail_json(msg=tool_message(err), rc=rc, stderr=err, **result)
        try:
            report = json.loads(out)
        except ValueError:
            self.module.fail_json(msg="tarnex-config printed no report: %s" % out.strip(), stderr=err, **result)
        result["file_changed"] = bool(report["changed"])
        result["changed"] = result["file_changed"]
        result["diff"] = {
            "before": report["diff"]["before"],
            "after": report["diff"]["after"],
            "before_header": path,
            "after_header": path,
        }
        for warning in report.get("warnings", []):
            self.module.warn("%s: %s" % (path, warning))
        return exists

    def checked_copy(self, result, folder, existed):
        """In check mode, the config the run would write, in a file of its
        own, so that the server is compared with the values it would get."""
        path = self.params["path"]
        copy = os.path.join(folder, os.path.basename(path))
        arguments, environment = self.write_arguments(path if existed else None, copy, False)
        rc, out, err = self.run(arguments, environment)
        if rc != 0:
            self.module.fail_json(msg=tool_message(err), rc=rc, stderr=err, **result)
        return copy

    def apply(self, result, existed):
        options = self.params["apply"]
        folder = None
        try:
            target = self.params["path"]
            if self.module.check_mode and result["file_changed"]:
                folder = tempfile.mkdtemp(prefix="tarnex-fleet-")
                target = self.checked_copy(result, folder, existed)
            arguments = ["apply", "--title", self.title, "--json"]
            if self.module.check_mode:
                arguments.append("--check")
            else:
                arguments += ["--restart", options["restart"]]
            if options["server"]:
                arguments += ["--server", options["server"]]
            environment = {}
            if options["password"] is not None:
                environment[PASSWORD_VARIABLE] = options["password"]
                arguments += ["--password-env", PASSWORD_VARIABLE]
            elif options["password_file"]:
                arguments += ["--password-file", options["password_file"]]
            arguments.append(target)
            rc, out, err = self.run(arguments, environment)
        finally:
            if folder:
                shutil.rmtree(folder, ignore_errors=True)
        try:
            report = json.loads(out) if out.strip() else None
        except ValueError:
            report = None
        if report is not None:
            result["apply"] = report
            result["changed"] = result["changed"] or bool(report.get("changed"))
        if rc != 0:
            self.module.fail_json(msg=tool_message(err, out), rc=rc, stderr=err, **result)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type="path", required=True),
            title=dict(type="int", choices=[1, 2], default=2),
            settings=dict(type="dict", default={}),
            secret_settings=dict(type="dict", default={}, no_log=True),
            unset=dict(type="list", elements="str", default=[]),
            create=dict(type="bool", default=False),
            as_typed=dict(type="bool", default=False),
            apply=dict(
                type="dict",
                options=dict(
                    server=dict(type="str"),
                    password=dict(type="str", no_log=True),
                    password_file=dict(type="path", no_log=False),
                    restart=dict(type="str", choices=["never", "if-needed", "now"], default="never"),
                ),
                mutually_exclusive=[("password", "password_file")],
            ),
            executable=dict(type="path"),
        ),
        supports_check_mode=True,
    )
    config = ServerConfig(module)
    result = dict(changed=False, file_changed=False)
    existed = config.write(result)
    if module.params["apply"] is not None:
        config.apply(result, existed)
    module.exit_json(**result)


if __name__ == "__main__":
    main()
