                               DRAWSTAT 4.4
                 REQUEST FOR CURRENT DATA FILES AND FEEDBACK

 Print this form with P, fill it in by hand, and hand it to whoever keeps
 the Drawstat data files where you play - a club, a group of friends or your
 own records. Esc leaves it.

 ----------------------------------------------------------------------------

 Name: ___________________________________   Date: ____ / ____ / ________

 Contact (where the files should go): _______________________________________

 ____________________________________________________________________________

 PLEASE SEND ME                                                  (tick)

   [ ]  WINNGNOS.TXT   winning numbers up to the drawing of ____ / ____ / ____
   [ ]  PRETEST.TXT    pre-test drawings up to the drawing of ____ / ____ / ____
   [ ]  both files, and again after every ____ drawings

 MY COPY OF THE FILES
   Newest drawing in my WINNGNOS.TXT: ____ / ____ / ____
   Newest drawing in my PRETEST.TXT:  ____ / ____ / ____
   [ ]  My PRETEST.TXT is still the simulated sample that came with Drawstat.

 FEEDBACK
   What I use most:   [ ] grid     [ ] analysis   [ ] graph    [ ] chart
                      [ ] quick pick    [ ] overdue numbers    [ ] printing

   What does not work, or what I would like to see:

   __________________________________________________________________________

   __________________________________________________________________________

   __________________________________________________________________________

 Drawstat shows what happened in past drawings. It does not predict: every
 drawing is new, and every number has the same chance in each of them.

 ----------------------------------------------------------------------------
