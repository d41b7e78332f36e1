/*
 * Builds the sides of a multi-sided job from part 0 and links their operations into one sequence.
 * The order of calls matters: the number of sides and the depths come first, then the defaults on
 * part 0, then the copies, their rotation and their areas, and last the chaining, which reads the
 * finished blocks for its heights. All steps work on the project's part list, where index i stands
 * for a turn of i times the angle step. Separately, the controller observes the scene of part 0
 * and enlarges its space by the preview area.
 */
#include "wizard/nsided_wizard_controller.h"

#include "wizard/wizard.h"

#include "drawing/data/drawing_segment.h"
#include "foundation/math/matrix4x4.h"
#include "model/project/kv_project.h"
#include "model/operation/nc_command_set.h"
#include "model/operation/operation.h"
#include "model/part/orientation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace kelvora {

NSidedWizardController::NSidedWizardController(Wizard* wizard, KvProject* project)
    : m_wizard(wizard), m_project(project)
{
    if (Part* first = m_project->part(0))
        m_previewArea.setFromBlock(first->materialBlock());
    // The scene is looked up once and kept, so the destructor leaves the same scene the
    // constructor joined. It has to outlive the controller.
    m_scene = previewScene();
    if (m_scene) {
        m_previewDrawing = new Drawing_Segment(m_scene);
        m_scene->addDrawing(m_previewDrawing);
        m_scene->addDrawingSpaceObserver(this);
    }
}

NSidedWizardController::~NSidedWizardController()
{
    if (m_scene) {
        m_scene->removeDrawingSpaceObserver(this);
        m_scene->deleteDrawing(m_previewDrawing);
    }
}

Drawing_ViewScene* NSidedWizardController::previewScene() const
{
    Part* first = m_project->part(0);
    // The result is null when there is no part 0 or its scene is of another type; the controller
    // then works without a preview drawing.
    return first ? dynamic_cast<Drawing_ViewScene*>(first->scene(0)) : nullptr;
}

void NSidedWizardController::extendDrawingSpace(Box3D& box)
{
    const Box3D& area = m_previewArea.box();
    // An area that is not valid yet must not be united, or it would distort the space of the
    // views.
    if (area.isValid())
        box.unite(area);
}

void NSidedWizardController::setNumSides(int n)
{
    m_numSides = n;
    // Gives 120 degrees for 3 sides and 90 for 4; 0 sides gives a step of 0 instead of a division
    // by zero.
    m_angleStep = n != 0 ? 360.0 / n : 0.0;
}

void NSidedWizardController::removeExtraParts()
{
    // createSides finds its sources by index and appends the copies, so it needs a project that
    // holds just part 0.
    m_project->removeAllPartsButFirst();
}

void NSidedWizardController::setSideDefaults()
{
    // Set before createSides, these values reach the other sides through the copies.
    if (Operation* roughing = m_wizard->roughingOperation()) {
        roughing->setBorderMethod(1);
        roughing->setSkipAmbientMethod(0);
    }
    if (Operation* finishing = m_wizard->finishingOperation(0)) {
        finishing->setBorderMethod(1);
        finishing->setSkipAmbientMethod(1);
    }
}

void NSidedWizardController::createSides()
{
    for (int i = 2; i <= m_numSides; ++i) {
        // Side numbers start at 1 and part indexes at 0, so side i copies part i - 2, the one
        // before it: side 3 is a copy of part 1.
        auto side = std::make_unique<Part>(*m_project->part(i - 2));
        side->setName(Wizard::sideName(i));
        m_project->addPart(std::move(side));
        // Part 0 is made active again after each addition, so the wizard stays on the prepared
        // side.
        m_project->setActivePartIndex(0);
    }
    if (m_numSides == 2 || m_numSides == 4) {
        // With 2 or 4 sides every part gets the Z translation of part 0 as a custom value and
        // keeps its own X and Y settings.
        const double z = m_project->part(0)->translationZ();
        for (int i = 1; i < m_project->numberOfParts(); ++i) {
            Part* side = m_project->part(i);
            side->setTranslation(side->translationMethodX(), side->translationMethodY(), 4, side->translationCustomX(),
                                 side->translationCustomY(), z, side->translationDist2Part());
        }
    }
}

void NSidedWizardController::rotateSides()
{
    const PartGeometrySettings& first = m_project->part(0)->geometrySettings();
    Orientation base(first.rotationX(), first.rotationY(), first.rotationZ());
    base.roundTo(6);
    for (int i = 1; i < m_project->numberOfParts(); ++i) {
        // Each side starts from the rounded base and not from the side before it, so rounding
        // errors do not add up around the turn.
        Orientation side = base;
        side.rotateX(i * m_angleStep, false);
        side.roundTo(6);
        double ax = 0, ay = 0, az = 0;
        side.anglesDegrees(ax, ay, az);
        // -180 and 180 are one turn; keep the range (-180, 180].
        auto wrap = [](double a) {
            // For example, 240 becomes -120, and -180 becomes 180.
            while (a <= -180.0)
                a += 360.0;
            while (a > 180.0)
                a -= 360.0;
            return a;
        };
        Part* part = m_project->part(i);
        part->geometrySettings().setRotation(wrap(ax), wrap(ay), wrap(az));
        part->invalidateBoundings();
        // Brought up to date at once, because setSideAreas reads the geometry's box and radius
        // next.
        part->updateBoundings(true);
    }
}

void NSidedWizardController::copyTabs()
{
    for (int i = 1; i < m_project->numberOfParts(); ++i)
        m_project->part(i)->setGeometryTabMethod(3, true);
}

void NSidedWizardController::setSideAreas()
{
    const int parts = m_project->numberOfParts();
    Part* first = m_project->part(0);
    const int blockMethod = first->materialBlock().method();
    const bool twoOrFour = m_numSides == 2 || m_numSides == 4;
    // Two cases replace the blocks: method 0 with a side count other than 2 or 4 gives each part a
    // custom block around its own geometry, and method 1 with 2 or 4 sides turns the block. In the
    // other cases each part keeps the block it was copied with.
    if (!twoOrFour && blockMethod == 0) {
        for (int i = 0; i < parts; ++i) {
            Part* part = m_project->part(i);
            MaterialBlock block(true, 1, true);
            const Box3D box = part->geometrySettings().geometryBox();
            const double r = part->geometrySettings().geometryMaxRadius();
            block.setCustom(true, box, 0.0, r);
            part->setMaterialBlock(block);
        }
    } else if (twoOrFour && blockMethod == 1) {
        // The loop has to run upwards: each block is the previous part's, already turned, plus one
        // step. With 4 sides part 2 is thus turned by 180 degrees.
        for (int i = 1; i < parts; ++i) {
            MaterialBlock block = m_project->part(i - 1)->materialBlock();
            Matrix4x4 turn;
            turn.setRotationXDegrees(m_angleStep);
            block.transform(turn);
            block.setCustom(true, block.box(), block.minR(), block.maxR());
            m_project->part(i)->setMaterialBlock(block);
        }
    }

    double minX = 0.0, maxX = 0.0;
    if (auto* keep = dynamic_cast<Operation*>(first->operation(0))) {
        minX = keep->area().minX();
        maxX = keep->area().maxX();
    }
    for (int i = 0; i < parts; ++i) {
        Part* part = m_project->part(i);
        const double depth = m_numSides == 4 && (i == 1 || i == 3) ? m_millingDepthSide : m_millingDepth;
        for (int k = 0; k < part->numberOfOperations(); ++k) {
            // The first operation of part 0 keeps its area, as it supplies the X range for all the
            // others.
            if (i == 0 && k == 0)
                continue;
            auto* operation = dynamic_cast<Operation*>(part->operation(k));
            if (!operation)
                continue;
            const MaterialBlock& block = part->materialBlock();
            Box3D box = block.box();
            box.minX = minX;
            box.maxX = maxX;
            const double top = box.maxZ;
            // Cuts down from the block's top but not below its bottom. With Z from -20 to 20, a
            // depth of 15 gives a bottom of 5, and a depth of 50 stops at -20.
            box.minZ = std::max(top - depth, block.box().minZ);
            OperationArea area(block);
            area.setCustom(1, box, 0.0, 0.0, 0.0, 360.0);
            operation->setArea(area);
        }
    }
}

void NSidedWizardController::chainOperations()
{
    Part* first = m_project->part(0);
    const int count = first->numberOfOperations();
    // The chain runs through all sides before the next operation starts, so one operation is
    // finished around the part first. With 3 sides and 2 operations the order by part is 0, 1, 2
    // for the first and again 0, 1, 2 for the second.
    for (int i = 0; i < count; ++i) {
        setSideCommands(0, i);
        OperationBase* previous = first->operation(i);
        for (int j = 1; j < m_numSides && j < m_project->numberOfParts(); ++j) {
            Part* side = m_project->part(j);
            OperationBase* operation = side->operation(i);
            if (!operation)
                continue;
            setSideCommands(j, i);
            if (previous)
                previous->setChainedOperation(operation);
            previous = operation;
        }
        // The last side leads on to the next operation of part 0; after the last operation null
        // ends the chain.
        if (previous)
            previous->setChainedOperation(i + 1 < count ? first->operation(i + 1) : nullptr);
    }
}

void NSidedWizardController::setSideCommands(int side, int i)
{
    Part* part = m_project->part(side);
    OperationBase* operation = part ? part->operation(i) : nullptr;
    if (!operation)
        return;
    const Box3D box = part->materialBlock().box();
    const double y = std::max(std::abs(box.minY), std::abs(box.maxY));
    const double zExtent = std::max(std::abs(box.minZ), std::abs(box.maxZ));
    // This is the distance from the X axis to the farthest corner the block's section can have, so
    // the height below clears the block at any angle. With Y up to 30 and Z up to 40 it is 50; a
    // free movement height of 5 and no translation then give Z 55.
    const double r = std::hypot(y, zExtent);
    const double z = part->translationZ() + operation->freeMovementHeight() + r;
    OperationStartEndCommands& commands = operation->startEndCommands();
    commands.before().setZ(z, false, true);
    commands.before().setA(side * m_angleStep, false, true);
    commands.after().setZ(z, false, true);
    const int lastPart = m_project->numberOfParts() - 1;
    // Only the very last operation turns the axis back to 0; earlier ones leave it for the next
    // side's start command.
    if (side == lastPart && i == part->numberOfOperations() - 1)
        commands.after().setA(0.0, false, true);
}

void NSidedWizardController::showPreview()
{
    Part* first = m_project->part(0);
    if (!first)
        return;
    MaterialBlock block(true, 1, true);
    // Uses the geometry's largest radius about the axis, so the preview covers each turned side.
    block.setCustom(true, first->geometrySettings().geometryBox(), 0.0, first->geometrySettings().geometryMaxRadius());
    m_previewArea.setFromBlock(block);
    if (m_previewDrawing)
        m_previewDrawing->setArea(&m_previewArea, QColor::fromRgba(0xFFA020F0));
}

} // namespace kelvora
