@echo off
rem The exercises' check for a double-click in Explorer: a console of its own in this folder,
rem where the check finds the start files and the solutions, which stays open for the
rem commands of README.txt (copy, build, check).
cd /d "%~dp0"
exercise-check.exe %*
set status=%errorlevel%
echo.
echo This console is in the exercises' folder: type the commands of README.txt, or exit to
echo close it.
cmd /k
exit /b %status%
