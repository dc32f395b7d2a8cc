
 DRAWSTAT is now building its tables of how often each number has come up,
 counted by drawing machine, ball set, pre-test or winning drawing and ball
 position. It reads every block of PRETEST.TXT, finds the winning numbers of
 the same date in WINUMS.DTA, and writes the pre-tests by ball set and
 machine to BALL_SET.DTA. Every chart and graph of this run uses these tables.

 Please note: the pre-test drawings in the PRETEST.TXT supplied with DRAWSTAT
 are SIMULATED. No real pre-test history was available, so the machines, ball
 sets and test numbers were made up by a generator; only the dates and the
 winning numbers are the lottery's own. Put real pre-test records in
 PRETEST.TXT to study them.
