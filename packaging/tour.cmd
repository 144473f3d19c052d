@echo off
rem The guided tour for a double-click in Explorer: it runs in a console of its own, in this
rem folder, where the tour makes its scratch folder, and the console stays open afterwards
rem for the tour's other parts.
cd /d "%~dp0"
tour.exe %*
set status=%errorlevel%
echo.
echo This console is in the tour's folder: type a command above, such as tour pitfall-NAME,
echo or exit to close it.
cmd /k
exit /b %status%
