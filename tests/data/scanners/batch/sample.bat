@echo off
rem A sample batch file | with a pipe
:start
echo Hello & dir
echo.
ECHO "quoted > text" > out.txt
IF ERRORLEVEL 1 goto failed
goto :start
copy c:\tools\x.bat d:\backup\ > nul
set PATH=%PATH%;c:\bin
for %%f in (*.txt) do type "%%f"
call :sub && exit /b 0 || pause
cd ..
echo “ú–{Œê‚Ì•\Ž¦
:failed
   REM indented comment
echo done. & rem tail
