#pragma once
// TSpindrelForm: the main window. It owns the loaded model, the animations (the objects of
// KeyList's items) and the renderer, and carries every command: load a model, add and
// delete animations, pick one, scrub or play its frames, turn and zoom the camera, set the
// palette.
//
// Errors that stop a command are exceptions; the handlers run through RunGuarded
// (app/spindrel_application.h), which shows the message in an error box, and the window
// stays usable with whatever the command had done before it failed.
//
// Beyond the menus and buttons: dragging in the view with the left button turns the camera
// through SBPCH and SBYAW, with the middle or right button pans it, the wheel zooms through
// SBZoom (closer than the framed start too), Enter frames the model again, Left/Right step
// a frame, Home/End go to the first/last frame, Space plays and stops,
// files dropped on the window are opened as the matching command would, and the model, its
// animations and its textures are read again when they change on disk.

#include <QMainWindow>
#include <QPoint>
#include <QPointF>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/viewer_look.h"
#include "app/window_memory.h"
#include "files/settled_change.h"
#include "render/view_control.h"
#include "session/camera_state.h"
#include "session/playback.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTimer;
class QFrame;
class QPainter;

namespace spindrel {

class T3DO;
class T3DORenderer;
class TKeyFile;
class TNodeTreeDock;
class TPaintBox;
class TRenderHost;
class TTextureWindow;
struct TListedAnimation;

class TSpindrelForm : public QMainWindow {
    Q_OBJECT
public:
    // Makes the renderer for the drawing area; the OpenGL renderer unless replaced (tests
    // replace it to see what happens when OpenGL cannot be bound).
    using TRendererFactory = std::function<std::unique_ptr<T3DORenderer>(TRenderHost&)>;
    static TRendererFactory& RendererFactory();

    // `arguments`: the command line without the program's name (a model, then animations),
    // read when the window is first shown.
    explicit TSpindrelForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TSpindrelForm() override;
    TSpindrelForm(const TSpindrelForm&) = delete;
    TSpindrelForm& operator=(const TSpindrelForm&) = delete;

    // Frees the model and reads the one at `path` (geoset 0), sets ProjectDir, loads its
    // textures and frames the camera. Throws what reading throws; the window is then
    // without a model, its name box already showing the new name. A file in which the
    // reader found no 3DO section is refused with Exception "<path>: not a 3DO model (no
    // 3DO sections)", and the model shown stays.
    void Load3DO(const std::string& path);
    // Reads the animation at `path` and appends it to KeyList under its file name. Throws
    // what reading throws, or Exception "<path>: not a KEY animation (no KEY header)" for a
    // file without a KEY header; no item is added then.
    void AddKEY(const std::string& path);
    // The animation of KeyList's current (focused) item; nullptr when there is none.
    TKeyFile* CurrentKey() const;
    // Poses the model at SBFrame's position with the current animation, when both exist.
    void ShowFrame();
    // Places the meshes, frames their box with the camera scroll bars' angles and zoom, and
    // moves the camera by the pan.
    void UpdateCamera();
    // The view as first shown: pitch, yaw and pan 0, zoom at the framed start.
    void ResetView();
    // Asks the drawing area to paint again (later, from the event loop).
    void Redraw();

    // The handlers of the window's events, commands and controls.
    void FormShow();
    void FormResize();
    void PboxPaint();
    void BN3DOClick();
    void BNAddKeyClick();
    void SetCMP1Click();
    void KeyListClick();
    void SBFrameChange();
    void SBPCHChange();
    void SBZoomChange();
    void BNPlayClick();
    void BNStopClick();
    void TimerTimer();
    void BNKeyDelClick();
    void Options1Click();
    void About1Click();
    // Help > Controls: the mouse and the keys.
    void Controls1Click();
    void Exit1Click();
    // File > Export glTF...: the model with every listed animation, to a file chosen in the
    // save dialog.
    void ImportglTF1Click();
    void ExportglTF1Click();
    // File > Save picture...: the current view as PNG, at the drawing area's size or one
    // typed in.
    void SavePicture1Click();
    // View: the look's switches (grid, axes, edges, light, node pivots), each applied at
    // once and remembered; Background colour... asks for the background in the colour
    // dialog.
    void SwitchLook(TLookSwitch what);
    void Background1Click();
    const TViewerLook& ViewerLook() const { return look_; }
    // Tools > Check: the findings for the model's and the animations' files in the Messages
    // window, errors first.
    void Check1Click();

    // Draws the current view into a picture of `width` x `height` pixels and writes it as
    // PNG to `path`. Throws Exception "Cannot save a picture: there is no OpenGL view"
    // without a renderer, "Cannot write <path>: ..." when the file cannot be written.
    void SavePicture(const std::string& path, int width, int height);
    // File > Save animation...: every frame of the current animation, asked a size as Save
    // picture asks it, to an animated GIF (a name ending in .gif) or else to a folder of
    // numbered PNG pictures of that name.
    void SaveAnimation1Click();
    // Draws every frame of the current animation at `width` x `height` pixels with the
    // view's angles, zoom and look, one framing for the whole motion, and writes them to
    // `out`: an animated GIF at the animation's rate when it ends in .gif (any case), else
    // frameNNNN.png pictures in the folder `out` (made when missing). The model is shown at
    // its frame again afterwards. Throws Exception "Cannot save an animation: there is no
    // OpenGL view" without a renderer, "Load a model to save an animation first", "Select an
    // animation to save first", and what writing throws ("Cannot write <out>: ...").
    void SaveAnimation(const std::string& out, int width, int height);
    // Marks the animations in KeyList that drive nodes the model lacks (an icon, and the
    // missing names in the tooltip); clears the marks without a model.
    void UpdateFitMarks();

    // Opens a file dropped on the window, or given alone on the command line: a model; an
    // animation (and, without a model, the model beside it that it fits, else the one the
    // user picks); a texture (in the texture window); a palette (the textures take it; alone
    // it shows in the texture window); or an archive (browsed for a model). Other files are
    // ignored.
    void OpenDroppedFile(const std::string& path);
    // The window that shows a texture or palette opened alone, made on first use and shown.
    TTextureWindow* ShowTextures();
    // Checks the watched files now and reloads what changed (a timer does this every
    // second).
    void CheckForChanges();

    // The node tree (Tools > Node tree): selects node `node` (-1: none), highlights its
    // mesh in the picture and shows its pose and tracks. A click in the picture selects the
    // node of the mesh under the pointer (PboxClick), or none over empty space.
    void SelectNode(int node);
    int SelectedNode() const;
    void PboxClick(const QPointF& position);
    // Shows the selected node's pose and tracks as they stand now.
    void UpdateNodeDetails();
    // Shows or hides the node tree and remembers it in the settings.
    // The width the node tree takes beside the picture when shown: the dock and its handle.
    int NodeTreeRoom() const;
    // Whether the node tree is open before the window is first shown (left open last time).
    bool NodeTreeShownAtStart() const;
    void ShowNodeTree(bool shown);

    // True once FormShow has run (whether or not it succeeded).
    bool Started() const { return started_; }
    T3DO* Model() const { return model.get(); }
    T3DORenderer* Renderer() const { return renderer.get(); }
    // The status line's text: the model's counts, and the frame shown with its time and
    // the animation's rate ("Frame 7/25  0.35 s  20 fps").
    QString StatusText() const;
    // The player's and the camera's state, which the bars, the frame entry, the speed and
    // loop controls and the timer show.
    const TPlayback& Playback() const { return playback_; }
    const TCameraState& Camera() const { return camera_; }

    // The components, named as in the window's design.
    QFrame* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* KeyList = nullptr;
    QScrollBar* SBPCH = nullptr;
    QLabel* LBAngle = nullptr;
    QPushButton* BNAddKey = nullptr;
    TPaintBox* Pbox = nullptr;
    QFrame* Panel2 = nullptr;
    QScrollBar* SBFrame = nullptr;
    QLabel* LBFrame = nullptr;
    QLineEdit* EB3DO = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BN3DO = nullptr;
    QPushButton* BNPlay = nullptr;
    QPushButton* BNStop = nullptr;
    QPushButton* BNKeyDel = nullptr;
    QLabel* Label3 = nullptr;
    QTimer* Timer = nullptr;
    QMenuBar* MainMenu = nullptr;
    QMenu* File1 = nullptr;
    QAction* Loada3DO1 = nullptr;
    QAction* AddaKEY1 = nullptr;
    QAction* ImportglTF1 = nullptr;
    QAction* ExportglTF1 = nullptr;
    QAction* SavePicture1 = nullptr;
    QAction* SaveAnimation1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Anim1 = nullptr;
    QAction* Play1 = nullptr;
    QAction* Stop1 = nullptr;
    QAction* Options1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    QAction* Controls1 = nullptr;
    QMenu* Tools1 = nullptr;
    QAction* Check1 = nullptr;
    QScrollBar* SBZoom = nullptr;
    QLabel* Label4 = nullptr;
    QAction* SetCMP1 = nullptr;
    QScrollBar* SBYAW = nullptr;
    // The View menu.
    QMenu* View1 = nullptr;
    QAction* Grid1 = nullptr;
    QAction* Axes1 = nullptr;
    QAction* Edges1 = nullptr;
    QAction* EdgesOnly1 = nullptr;
    QAction* Lighting1 = nullptr;
    QAction* Background1 = nullptr;
    QAction* NodePivots1 = nullptr;
    // The node tree beside the animation list, and the command that shows it.
    TNodeTreeDock* NodeDock = nullptr;
    QAction* NodeTree1 = nullptr;
    // The status line (model counts and frame).
    QLabel* LBStatus = nullptr;
    // Polls the watched files.
    QTimer* WatchTimer = nullptr;
    // Beside the frame bar: the frame's number, kept in step with the bar both ways; the
    // speed (0.1x to 4x) and whether playing loops, both remembered between runs.
    QSpinBox* SEFrame = nullptr;
    QComboBox* CBSpeed = nullptr;
    QCheckBox* CKLoop = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Runs an event's handler. At the outermost level an exception is shown in the error
    // box (RunGuarded); a handler set off by another one (a scroll bar moved by code) keeps
    // its exception for the outer handler, so one failure gives one box. Returns false when
    // the outermost handler failed.
    bool Handle(const std::function<void()>& handler);
    void RethrowNested();
    // The play timer's tick: TimerTimer, with its error shown once.
    void Tick();
    // Runs the file dialog for a command's `kind` of file with `filter`, starting in the
    // folder of that kind last opened; true when a file was chosen (GetFileOpen->FileName).
    bool ChooseFile(TFolderKind kind, const char* filter);
    void CreateComponents();
    void CreateMenus();
    void CreateViewMenu();
    // Hands the look to the renderer, ticks the View menu's items and repaints.
    void ApplyLook();
    // The node pivots of `shown` (the model, or null) over a picture `width` x `height`
    // (painter units) when they are on.
    void PaintOverlays(QPainter& painter, const T3DO* shown, double width, double height) const;
    // Asks for a picture's size in the box titled `caption`, starting at the drawing area's,
    // again until it reads as one; false when the user cancels.
    bool AskPictureSize(const QString& caption, int& width, int& height);
    // The same over the drawing area, in the paint event after the renderer's frame.
    void PaintViewOverlays();
    void CreateShortcuts();
    void WireEvents();
    void CreateRenderer();
    // The node tree: made, wired and shown as the settings say; filled anew for the model.
    void CreateNodeTree();
    void ShowNodes();
    void ApplyHighlight();
    std::vector<TListedAnimation> ListedAnimations() const;
    void UpdateStatus();
    // The playback controls beside the frame bar and their keys (spindrel_form_playback.cpp).
    void CreatePlaybackControls();
    void SEFrameChange();
    void CBSpeedChange();
    void CKLoopClick();
    // The frame entry and its range after the frame bar's.
    void ShowFrameNumber();
    QString FrameStatusText() const;
    void StepFrame(int delta);
    void TogglePlay();
    void DragCamera(const QPoint& position);
    void DragPan(const QPoint& position);
    void WheelZoom(int angleDelta);
    // The palette command's work for a chosen CMP path.
    void SetPalette(const std::string& path);
    // Remembers the files the loaded model and its textures came from.
    void WatchModelFiles();
    // Reads the model again in place, keeping the frame, the camera and the animations; a
    // read that fails keeps the last good model with a warning.
    void ReloadModel();
    void ReloadKey(int row);
    // Frees the model and forgets its files.
    void CloseModel();
    // Makes the textures again from their MATs; one that can no longer be read keeps its
    // last good picture, with a warning.
    void ReloadTextures();
    // Reads the palette again and colours the textures with it; a palette that can no
    // longer be read leaves the colours as they are, with a warning.
    void ReloadPalette();

    QStringList arguments_;
    bool shown_ = false;
    bool started_ = false;
    // Shown, but the drawing area has no context yet: FormShow waits for it.
    bool showPending_ = false;
    int handlerDepth_ = 0;
    std::exception_ptr nestedError_;
    // Set while the form itself changes KeyList, so that changes of the current item that
    // the user did not make run no handler.
    bool changingList_ = false;
    // A timer tick's error is shown once, not at every later tick that fails the same way.
    bool tickErrorShown_ = false;
    // The same for painting.
    bool paintErrorShown_ = false;
    QPoint dragStart_;
    TPlayback playback_;
    TCameraState camera_;

    std::string modelPath_;
    TSettledChange modelWatch_;
    TSettledChange textureWatches_;
    // Whether the model shown was read without a warning (a later read that stops on an
    // error is then refused).
    bool modelReadCleanly_ = true;
    // The palette set by the palette command, watched as the model is.
    std::string palettePath_;
    TSettledChange paletteWatch_;

    TViewControl view_;
    TViewerLook look_;
    std::unique_ptr<T3DORenderer> renderer;
    std::unique_ptr<T3DO> model;
};

// The program's main window, once created; nullptr before.
extern TSpindrelForm* SpindrelForm;

} // namespace spindrel
