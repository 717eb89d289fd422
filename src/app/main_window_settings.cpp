// The handlers of the machine's settings: radii, speeds and their locks, mode and mechanism,
// angles, scale and offsets, and the run, step, lift-pen and figure commands.
#include <QColorDialog>
#include <QTimer>

#include "app/image_view_widget.h"
#include "app/main_window.h"
#include "controls/application_error.h"
#include "controls/fancy_button.h"
#include "controls/fancy_speed_button.h"
#include "controls/radio_group_widget.h"
#include "controls/real_spin_widget.h"
#include "controls/system_colors.h"
#include "controls/track_bar_widget.h"
#include "patterns/settings_dialog.h"

namespace trochodraw {

namespace {

// A spin takes a slider's position without raising its own change event.
void SetSpinFromBar(TRealSpin* Spin, const TTrackBarExt* Bar) { Spin->SetValueNoEvent(Bar->RealPos()); }

// Builds an opaque QColor from the red, green and blue parts of a TColor; QColor(r, g, b) leaves
// alpha at its default of 255.
QColor ToQColor(TColor C) { return QColor(RedOf(C), GreenOf(C), BlueOf(C)); }

}  // namespace

// Wires each control's callback to its handler. Every slider and spin pair points both ways: the
// bar handler copies into the spin, and the spin handler copies into the bar. The timer's tick
// goes through InvokeGuarded, as the menu actions do. The menu and pattern bindings come last.
void TForm1::BindHandlers() {
  Circle1Bar->OnChange = [this](QObject*) { Circle1BarChange(); };
  Circle2Bar->OnChange = [this](QObject*) { Circle2BarChange(); };
  RPM1Bar->OnChange = [this](QObject*) { RPM1BarChange(); };
  RPM2Bar->OnChange = [this](QObject*) { RPM2BarChange(); };
  Circle1Spin->OnChange = [this](QObject*) { Circle1SpinChange(); };
  Circle2Spin->OnChange = [this](QObject*) { Circle2SpinChange(); };
  RPM1Spin->OnChange = [this](QObject*) { RPM1SpinChange(); };
  RPM2Spin->OnChange = [this](QObject*) { RPM2SpinChange(); };
  // The offsets share the first radius's handler: the machine is redrawn and the lock applied.
  OffXSpin->OnChange = [this](QObject*) { Circle1SpinChange(); };
  OffYSpin->OnChange = [this](QObject*) { Circle1SpinChange(); };
  CircleLockBtn->OnClick = [this](QObject*) { CircleLockBtnClick(); };
  RPMLockBtn->OnClick = [this](QObject*) { RPMLockBtnClick(); };
  ModeRadio->OnClick = [this](QObject*) { ModeRadioClick(); };
  MechanismRadio->OnClick = [this](QObject*) { MechanismRadioClick(); };
  SetAnglesBtn->OnClick = [this](QObject*) { SetAnglesBtnClick(); };
  // Any of the four angle spins applies all four angles at once, just as the Set Angles button
  // does.
  for (TRealSpin* S : {Angle1Spin, Angle2Spin, Angle1ASpin, Angle2ASpin}) {
    S->OnChange = [this](QObject*) { SetAnglesBtnClick(); };
  }
  ResetAnglesBtn->OnClick = [this](QObject*) { ResetAnglesBtnClick(); };
  RunBtn->OnClick = [this](QObject*) { RunBtnClick(); };
  // Step runs the tick handler once per click, whether or not the timer is running.
  StepBtn->OnClick = [this](QObject*) { Timer1Timer(); };
  LiftPenBtn->OnClick = [this](QObject*) { LiftPenBtnClick(); };
  ClearBtn->OnClick = [this](QObject*) { ClearBtnClick(); };
  BackColorBtn->OnClick = [this](QObject*) { BackColorBtnClick(); };
  ResetZoomBtn->OnClick = [this](QObject*) { ResetZoomBtnClick(); };
  Image2->OnMouseDown = [this](Qt::MouseButton Button, QPoint Pos) { Image2MouseDown(Button, Pos); };
  Image1->OnResize = [this] { Splitter2Moved(); };
  connect(Timer1, &QTimer::timeout, this, [this] { InvokeGuarded([this] { Timer1Timer(); }); });
  BindMenuHandlers();
  BindPatternHandlers();
}

// The spin takes the bar's value without its own event, so Circle1SpinChange does not run and
// write the bar back. With the lock down, radius 2 follows.
void TForm1::Circle1BarChange() {
  SetSpinFromBar(Circle1Spin, Circle1Bar);
  RefreshMechanism();
  if (CircleLockBtn->Down()) Circle2Spin->SetValue(Circle1Spin->Value());
}

void TForm1::Circle1SpinChange() {
  Circle1Bar->SetRealPos(Circle1Spin->Value());
  RefreshMechanism();
  if (CircleLockBtn->Down()) Circle2Spin->SetValue(Circle1Spin->Value());
}

void TForm1::Circle2BarChange() {
  SetSpinFromBar(Circle2Spin, Circle2Bar);
  RefreshMechanism();
  if (CircleLockBtn->Down()) Circle1Spin->SetValue(Circle2Spin->Value());
}

void TForm1::Circle2SpinChange() {
  Circle2Bar->SetRealPos(Circle2Spin->Value());
  RefreshMechanism();
  if (CircleLockBtn->Down()) Circle1Spin->SetValue(Circle2Spin->Value());
}

// Unlike the radius handlers, the speed handlers do not redraw the mechanism pane.
void TForm1::RPM1BarChange() {
  SetSpinFromBar(RPM1Spin, RPM1Bar);
  if (RPMLockBtn->Down()) RPM2Spin->SetValue(RPM1Spin->Value());
}

void TForm1::RPM1SpinChange() {
  RPM1Bar->SetRealPos(RPM1Spin->Value());
  if (RPMLockBtn->Down()) RPM2Spin->SetValue(RPM1Spin->Value());
}

void TForm1::RPM2BarChange() {
  SetSpinFromBar(RPM2Spin, RPM2Bar);
  if (RPMLockBtn->Down()) RPM1Spin->SetValue(RPM2Spin->Value());
}

void TForm1::RPM2SpinChange() {
  RPM2Bar->SetRealPos(RPM2Spin->Value());
  if (RPMLockBtn->Down()) RPM1Spin->SetValue(RPM2Spin->Value());
}

// Pressing the lock makes radius 2 equal to radius 1. Releasing it leaves both radii as they are.
void TForm1::CircleLockBtnClick() {
  if (CircleLockBtn->Down()) Circle2Spin->SetValue(Circle1Spin->Value());
}

void TForm1::RPMLockBtnClick() {
  if (RPMLockBtn->Down()) RPM2Spin->SetValue(RPM1Spin->Value());
}

void TForm1::ModeRadioClick() { RefreshMechanism(); }

void TForm1::MechanismRadioClick() { RefreshMechanism(); }

// The tick settings are read before the angles go to Sim, so the angles are set with the current
// values of the other settings.
void TForm1::SetAnglesBtnClick() {
  ReadTickSettings();
  Sim.SetAngles(Angle1Spin->Value(), Angle2Spin->Value(), Angle1ASpin->Value(), Angle2ASpin->Value());
}

void TForm1::ResetAnglesBtnClick() {
  Angle1Spin->SetValue(0);
  Angle2Spin->SetValue(0);
  Angle1ASpin->SetValue(0);
  Angle2ASpin->SetValue(0);
}

// RunBtn is a toggle, and its Down state alone decides whether the timer runs.
void TForm1::RunBtnClick() {
  if (RunBtn->Down())
    Timer1->start();
  else
    Timer1->stop();
}

// Lifting the pen also stops the run. The button is released together with the timer, so its state
// keeps matching the timer's.
void TForm1::LiftPenBtnClick() {
  Sim.LiftPen();
  RunBtn->SetDown(false);
  Timer1->stop();
}

void TForm1::ClearBtnClick() {
  Sim.ClearFigure(MarkCenterChecked());
  RepaintFigure();
}

void TForm1::BackColorBtnClick() {
  ColorDialog1->setCurrentColor(ToQColor(Sim.BackColor));
  if (ColorDialog1->exec() != QDialog::Accepted) return;
  // Used from the next Clear Figure on; the figure keeps its background until then.
  Sim.BackColor = FromQColor(ColorDialog1->selectedColor());
  NoteFigureSpec();
}

void TForm1::ResetZoomBtnClick() {
  ScaleSpin->SetValue(1);
  OffXSpin->SetValue(0);
  OffYSpin->SetValue(0);
}

// This acts on any mouse button, but only while ClickOffBtn is down. The offset is the click minus
// the figure's middle. For example, in an 800x600 figure a click at (500, 200) gives offsets (100,
// -100). The button is then released, so each click-to-offset needs a fresh press.
void TForm1::Image2MouseDown(Qt::MouseButton, QPoint Pos) {
  if (!ClickOffBtn->Down()) return;
  // The middle of the figure, not of the control: the control grows with the zoom.
  const QPoint C(Sim.FigureImage.Width() / 2, Sim.FigureImage.Height() / 2);
  OffXSpin->SetValue(Pos.x() - C.x());
  OffYSpin->SetValue(Pos.y() - C.y());
  ClickOffBtn->SetDown(false);
}

// Resizes the mechanism image to Image1 and redraws it. It returns early for an empty size, or
// when the size is unchanged, so a resize that changes nothing costs no redraw.
void TForm1::Splitter2Moved() {
  const QSize Size = Image1->size();
  if (Size.isEmpty() || (Size.width() == Sim.MechanismImage.Width() && Size.height() == Sim.MechanismImage.Height()))
    return;
  Sim.MechanismImage.SetSize(Size.width(), Size.height());
  RefreshMechanism();
  Image1->update();
}

}  // namespace trochodraw
