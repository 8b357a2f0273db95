"""The frame's toolbars, menus and palette as a user meets them, driven from
outside: which buttons are live with and without a course window, the menu
swap between course windows, the palette's rule sets and tools, and the
help key."""
import os
import shutil

from rig import EXAMPLES, PALETTE_CLASS, PROGRAM, RigTestCase, main, wait_equal, wait_until

# The course commands of the main toolbar, and the program-wide ones.
COURSE_BUTTONS = (2059, 2072, 2097, 2103, 2105, 2111, 2113, 2162, 2063, 2194)
PROGRAM_BUTTONS = (2049, 2053)
# The toolbar's buttons in order, separators left out.
TOOLBAR_ORDER = (2049, 2053, 2059, 2063, 2072, 2097, 2100, 2103, 2105, 2111, 2113, 2142, 2150, 2152, 2144,
                 2148, 2162, 2164, 2166, 2168, 2194, 2196)
ARROW = 2472
A_FRAME = 2444
LOG_JUMP = 2468


class Shell(RigTestCase):
    desktop = True

    def start(self, courses=1):
        r = self.rig
        r.start()
        r.wait_frame()
        wait_equal(lambda: len(r.mdi_titles()), 1)
        for n in range(2, courses + 1):
            r.cmd(2049)
            wait_equal(lambda: len(r.mdi_titles()), n)

    def close_all(self):
        self.rig.cmd(2192)
        wait_equal(self.rig.mdi_titles, [])

    def test_main_toolbar_without_a_course_window(self):
        r = self.rig
        self.start()
        self.close_all()
        states = {button: r.tb_state(button) for button in COURSE_BUTTONS + PROGRAM_BUTTONS}
        self.assertEqual({b for b, s in states.items() if s is None}, set())
        self.assertEqual({b for b in COURSE_BUTTONS if states[b]['enabled']}, set())
        self.assertEqual({b for b in PROGRAM_BUTTONS if not states[b]['enabled']}, set())
        # The buttons stand in the table's order.
        indexes = [int(r.ztest('tb-index', button)) for button in TOOLBAR_ORDER]
        self.assertEqual(indexes, sorted(indexes))
        # The palette is off without a course window and on with one.
        self.assertFalse(r.tb_state(A_FRAME, 'palette-toolbar')['enabled'])
        self.assertEqual(r.ztest_rc('enabled', 'combo')[1], '0')
        r.key('ctrl+n')
        wait_equal(lambda: len(r.mdi_titles()), 1)
        wait_until(lambda: r.tb_state(A_FRAME, 'palette-toolbar')['enabled'])
        self.assertEqual(r.ztest_rc('enabled', 'combo')[1], '1')
        r.screenshot('one course')

    def test_each_course_window_brings_its_menus_and_toolbar(self):
        r = self.rig
        self.start()
        first = (r.ztest('menu-handle'), r.ztest('wait-class', 'toolbar'))
        r.cmd(2049)
        wait_equal(lambda: len(r.mdi_titles()), 2)
        second = (r.ztest('menu-handle'), r.ztest('wait-class', 'toolbar'))
        self.assertNotEqual(first[0], second[0])
        self.assertNotEqual(first[1], second[1])
        r.key('ctrl+F6')
        wait_equal(lambda: (r.ztest('menu-handle'), r.ztest('wait-class', 'toolbar')), first)
        self.close_all()
        own = (r.ztest('menu-handle'), r.ztest('wait-class', 'toolbar'))
        self.assertNotIn(own[0], (first[0], second[0]))
        self.assertNotIn(own[1], (first[1], second[1]))

    def test_palette_rule_sets_and_tools(self):
        r = self.rig
        self.start()
        names = r.ztest('cb-items').split('\n')
        self.assertEqual(len(names), 9)
        self.assertEqual(names, sorted(names, key=str.casefold))
        self.assertTrue({'AKC', 'UKC', 'FCI'} <= set(names))
        first = int(r.ztest('cb-cursel'))
        self.assertFalse(r.title().endswith('*'))
        # The log jump is only offered where a rule set allows it.
        for rules, hidden in (('UKC', False), ('FCI', True)):
            with self.subTest(rules):
                r.ztest('cb-select', names.index(rules))
                wait_equal(lambda: r.tb_state(LOG_JUMP, 'palette-toolbar')['hidden'], hidden)
                wait_until(lambda: r.title().endswith(' *'))
        r.screenshot('palette under FCI', 'palette')
        # Each change is one undo step: two undos bring back the first rule set.
        r.focus_course()
        r.key('ctrl+z')
        wait_equal(lambda: r.ztest('cb-cursel'), str(names.index('UKC')))
        r.key('ctrl+z')
        wait_equal(lambda: r.ztest('cb-cursel'), str(first))
        wait_until(lambda: not r.title().endswith('*'))
        # A second click on an armed tool disarms it and changes nothing.
        r.tool(A_FRAME)
        wait_until(lambda: r.tb_state(A_FRAME, 'palette-toolbar')['checked'])
        r.tool(A_FRAME)
        wait_until(lambda: not r.tb_state(A_FRAME, 'palette-toolbar')['checked'])
        # The arrow clicked once is sticky: it stays ticked.
        r.tool(ARROW)
        wait_until(lambda: r.tb_state(ARROW, 'palette-toolbar')['checked'])
        self.assertEqual(r.count(PALETTE_CLASS), 1)
        self.assertFalse(r.title().endswith('*'))

    def test_the_shell_and_a_second_copy_hand_files_to_the_running_one(self):
        r = self.rig
        self.start()
        for name in ('ring.vuv', 'other.vuv'):
            shutil.copy(os.path.join(EXAMPLES, 'standard.vuv'), r.file(name))
        # The shell's way: a DDE execute string on the topic System.
        answer = r.ztest_rc('dde-exec', 'Zandrel 3', 'System', '[open("%s")]' % r.win(r.file('ring.vuv')))
        self.assertEqual(answer, (0, 'ack'))
        wait_equal(r.title, 'ring.vuv')
        # A second copy started with a file hands it over and ends.
        r.wine(PROGRAM, r.win(r.file('other.vuv')), timeout=30)
        wait_equal(r.title, 'other.vuv')
        self.assertEqual(len(r.mdi_titles()), 3)

    def test_help_key_opens_the_contents_in_the_browser(self):
        r = self.rig
        r.register_urllog()
        self.start()
        r.key('F1')
        wait_until(lambda: r.urllog(), 10)
        self.assertTrue(r.urllog()[0].lower().endswith('contents.html'), r.urllog())


if __name__ == '__main__':
    main()
